// Nine-sliced images: corners keep their size, edges and the middle stretch,
// borders that do not fit shrink in proportion.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.hpp"

namespace {

using engine::ImagePiece;
using engine::Rect;
using engine::vec2;
using engine::vec4;

// One piece as it should come out: its place on the screen, and the part of the picture it shows
// as fractions from 0 to 1.
struct Expected {
  Rect rect;
  vec2 uvMin, uvMax;
};

TEST(NineSlice, CutsTheRectAndThePictureAlongTheBorder) {
  struct Case {
    const char* name;
    Rect rect;
    vec2 picture;
    vec4 border;
    float scale;
    size_t pieces;
    Expected first, last;  // the top-left and the bottom-right piece
  };
  // Borders are given as left, top, right, bottom. In the uneven case the first piece ends at 4/40
  // = 0.1 and 2/20 = 0.1 of the picture, and the last starts at 1 - 8/40 = 0.8 and 1 - 6/20 = 0.7.
  // A canvas scale of 2 turns 16 into 32 on screen while the fraction stays 16/64. In the narrow
  // case 16 + 16 does not fit in 20, so both sides shrink to 10 and two columns by three rows
  // remain.
  const Case cases[] = {
      {"all four sides at scale 1", {{0, 0}, {200, 100}}, {64, 64}, {16, 16, 16, 16}, 1, 9,
       {{{0, 0}, {16, 16}}, {0, 0}, {0.25f, 0.25f}}, {{{184, 84}, {200, 100}}, {0.75f, 0.75f}, {1, 1}}},
      {"the canvas scale widens the corners on screen", {{10, 20}, {210, 120}}, {64, 64}, {16, 16, 16, 16}, 2, 9,
       {{{10, 20}, {42, 52}}, {0, 0}, {0.25f, 0.25f}}, {{{178, 88}, {210, 120}}, {0.75f, 0.75f}, {1, 1}}},
      {"uneven borders", {{0, 0}, {100, 100}}, {40, 20}, {4, 2, 8, 6}, 1, 9,
       {{{0, 0}, {4, 2}}, {0, 0}, {0.1f, 0.1f}}, {{{92, 94}, {100, 100}}, {0.8f, 0.7f}, {1, 1}}},
      {"a rect narrower than its borders loses the middle column", {{0, 0}, {20, 100}}, {64, 64}, {16, 16, 16, 16},
       1, 6, {{{0, 0}, {10, 16}}, {0, 0}, {0.25f, 0.25f}}, {{{10, 84}, {20, 100}}, {0.75f, 0.75f}, {1, 1}}},
      {"side borders only", {{0, 0}, {120, 40}}, {32, 32}, {8, 0, 8, 0}, 1, 3,
       {{{0, 0}, {8, 40}}, {0, 0}, {0.25f, 1}}, {{{112, 0}, {120, 40}}, {0.75f, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ImagePiece> pieces = engine::nineSlice(c.rect, c.picture, c.border, c.scale);
    // Stops the case on a wrong count, since front() and back() below need at least one piece.
    ASSERT_EQ(pieces.size(), c.pieces);
    // Taking the ends of the list also fixes its order: the top left piece comes first and the
    // bottom right one last.
    for (auto [piece, want] : {std::pair{pieces.front(), c.first}, std::pair{pieces.back(), c.last}}) {
      EXPECT_FLOAT_EQ(piece.rect.min.x, want.rect.min.x);
      EXPECT_FLOAT_EQ(piece.rect.min.y, want.rect.min.y);
      EXPECT_FLOAT_EQ(piece.rect.max.x, want.rect.max.x);
      EXPECT_FLOAT_EQ(piece.rect.max.y, want.rect.max.y);
      EXPECT_NEAR(piece.uvMin.x, want.uvMin.x, 1e-6f);
      EXPECT_NEAR(piece.uvMin.y, want.uvMin.y, 1e-6f);
      EXPECT_NEAR(piece.uvMax.x, want.uvMax.x, 1e-6f);
      EXPECT_NEAR(piece.uvMax.y, want.uvMax.y, 1e-6f);
    }
    // The pieces tile the rect exactly: their areas add up to it.
    float area = 0;
    // In the narrow case two columns of 10 over heights of 16, 68 and 16 make 2000, the same as 20
    // * 100.
    for (const ImagePiece& p : pieces) area += p.rect.size().x * p.rect.size().y;
    EXPECT_FLOAT_EQ(area, c.rect.size().x * c.rect.size().y);
  }
}

TEST(NineSlice, DrawsNothingForAPictureWithoutPixels) {
  // Border fractions are border over picture size, which has no value for a size of 0, so the list
  // must come back empty.
  EXPECT_TRUE(engine::nineSlice({{0, 0}, {50, 50}}, {0, 0}, {4, 4, 4, 4}, 1).empty());
}

}  // namespace
