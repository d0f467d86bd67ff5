// The mission HUD's minimap shows the city drawn from its layout: the picture
// the scene's Minimap moves under the map, read at known places of the city
// through the world rectangle the scene gives it, has the sea, the runway and
// the streets, the park's lawns and the buildings where the city has them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/bitmap.hpp"
#include "engine/ui/image.hpp"
#include "kits/minimap/minimap.hpp"
#include "tests/game/vont/gameplay_canvas.hpp"

namespace {

enum class Look { water, road, lawn, building };

const char* nameOf(Look l) {
  switch (l) {
    case Look::water: return "water";
    case Look::road: return "road";
    case Look::lawn: return "lawn";
    case Look::building: return "building";
  }
  return "?";
}

bool looksLike(const uint8_t* p, Look l) {
  const int r = p[0], g = p[1], b = p[2];
  switch (l) {
    case Look::water: return b > r + 50 && b > g + 20;
    case Look::road: return std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 140;
    case Look::lawn: return g > r + 20 && g > b + 20;
    case Look::building: return r > b + 30 && g > b + 20 && r > 180;
  }
  return false;
}

using CityMinimap = vont_test::GameplayCanvas;

TEST_F(CityMinimap, ThePictureShowsTheCityWhereItIs) {
  auto* minimap = canvas->getInChildren<kits::Minimap>(true);
  ASSERT_NE(minimap, nullptr);
  ASSERT_TRUE(minimap->mapImage) << "the minimap draws a picture";
  const std::string path = contentFolder() + "/" + minimap->mapImage->sprite.path();
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string why;
  auto picture = engine::decodeImage(bytes.str(), why);
  ASSERT_TRUE(picture) << why;
  const engine::vec4 area = minimap->mapArea;

  const struct {
    const char* place;
    float x, z;
    Look look;
  } places[] = {
      {"the harbour's sea", 0, 600, Look::water},
      {"the runway", 222, 0, Look::road},
      {"the street south of the west blocks", -112.5f, -75, Look::road},
      {"a lawn of the park", -52, 52, Look::lawn},
      {"a building of the west blocks", -127.2f, -37.2f, Look::building},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.place);
    const int px = static_cast<int>((p.x - area.x) / (area.z - area.x) * picture->width);
    const int py = static_cast<int>((area.w - p.z) / (area.w - area.y) * picture->height);
    ASSERT_TRUE(px >= 0 && py >= 0 && px < picture->width && py < picture->height);
    const uint8_t* c = picture->at(px, py);
    EXPECT_TRUE(looksLike(c, p.look)) << "should look like " << nameOf(p.look) << ", is " << int(c[0]) << ","
                                      << int(c[1]) << "," << int(c[2]);
  }
}

}  // namespace
