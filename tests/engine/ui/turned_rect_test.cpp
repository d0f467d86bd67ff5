// Rectangles turned on the screen: the painter turns the corners about the
// given centre, clockwise as the screen shows it (y grows downwards), and keeps
// the picture's coordinates on the corners they belonged to.

#include <gtest/gtest.h>

#include "engine/render/painter.hpp"

namespace {

using engine::Painter;
using engine::Rect;
using engine::ScreenTurn;
using engine::vec2;

constexpr engine::Color kWhite{1, 1, 1, 1};

// The six vertices of the one quad painted, as top left, top right, bottom right, bottom left.
struct Corners {
  vec2 at[4], uv[4];
};
Corners paint(const Rect& r, const ScreenTurn& turn) {
  Painter p;
  p.rect(r, kWhite, 7, {0, 0}, {1, 1}, turn);
  Corners c{};
  const auto& v = p.vertices();
  EXPECT_EQ(v.size(), 6u);
  if (v.size() != 6) return c;
  const int first[4] = {0, 1, 2, 5};  // two triangles: TL TR BR, TL BR BL
  for (int i = 0; i < 4; ++i) c.at[i] = v[first[i]].position, c.uv[i] = v[first[i]].uv;
  return c;
}

TEST(TurnedRect, CornersTurnClockwiseAboutTheCentre) {
  const Rect bar{{150, 90}, {250, 110}};  // 100 wide, 20 high, centred on (200, 100)
  struct Case {
    const char* name;
    float degrees;
    vec2 topLeft, bottomRight;
  };
  const Case cases[] = {
      {"unturned", 0, {150, 90}, {250, 110}},
      {"a quarter turn stands the bar up, its left end on top", 90, {210, 50}, {190, 150}},
      {"half a turn swaps the ends", 180, {250, 110}, {150, 90}},
      {"a quarter turn back puts the left end below", -90, {190, 150}, {210, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Corners got = paint(bar, {c.degrees, {200, 100}});
    EXPECT_NEAR(got.at[0].x, c.topLeft.x, 1e-3f);
    EXPECT_NEAR(got.at[0].y, c.topLeft.y, 1e-3f);
    EXPECT_NEAR(got.at[2].x, c.bottomRight.x, 1e-3f);
    EXPECT_NEAR(got.at[2].y, c.bottomRight.y, 1e-3f);
    EXPECT_EQ(got.uv[0], vec2(0, 0)) << "the picture turns with the rectangle";
    EXPECT_EQ(got.uv[2], vec2(1, 1));
  }
}

TEST(TurnedRect, AnUnturnedRectIsPaintedAsBefore) {
  const Rect r{{10, 20}, {60, 40}};
  Painter plain, turned;
  plain.rect(r, kWhite, 3, {0.25f, 0}, {0.5f, 1});
  turned.rect(r, kWhite, 3, {0.25f, 0}, {0.5f, 1}, ScreenTurn{0, {500, 500}});
  ASSERT_EQ(plain.vertices().size(), turned.vertices().size());
  for (size_t i = 0; i < plain.vertices().size(); ++i) {
    EXPECT_EQ(plain.vertices()[i].position, turned.vertices()[i].position);
    EXPECT_EQ(plain.vertices()[i].uv, turned.vertices()[i].uv);
  }
}

}  // namespace
