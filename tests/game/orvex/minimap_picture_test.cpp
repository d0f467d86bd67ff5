// Orvex's level HUD draws the islands under its minimap: with the player on a
// known place of the map, the picture the scene's Minimap moves under the map
// shows that place in the middle (the runway, the apron, the village, the
// ridge's strip, a snow-capped peak, a sea stack, the rock's pad, the straits)
// and, `range` metres ahead whichever way the player faces, what lies there
// (the sea off the home island's north shore, the road to its south, a hangar
// west of the apron), so the picture's area, its orientation and its scale
// agree with the world.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/ui/image.hpp"
#include "kits/minimap/minimap.hpp"

namespace {

using engine::vec2;
using engine::vec3;

enum class Look { water, grass, road, pavement, building, snow, rock };

const char* nameOf(Look l) {
  switch (l) {
    case Look::water: return "water";
    case Look::grass: return "grass";
    case Look::road: return "road";
    case Look::pavement: return "pavement";
    case Look::building: return "building";
    case Look::snow: return "snow";
    case Look::rock: return "rock";
  }
  return "?";
}

bool grey(int r, int g, int b) { return std::abs(r - g) < 12 && std::abs(g - b) < 12; }

bool looksLike(const uint8_t* p, Look l) {
  const int r = p[0], g = p[1], b = p[2];
  switch (l) {
    case Look::water: return b > r + 50 && b > g + 20;
    case Look::grass: return g > r + 20 && g > b + 20;
    case Look::road: return grey(r, g, b) && r > 140 && r < 200;
    case Look::pavement: return grey(r, g, b) && r > 95 && r < 130;
    case Look::building: return r > b + 30 && g > b + 20 && r > 180;
    case Look::snow: return grey(r, g, b) && r > 210;
    case Look::rock: return grey(r, g, b) && r > 60 && r <= 95;
  }
  return false;
}

// The gameplay scene's canvas adopted on its own, over the orvex bundle's folder.
class OrvexMinimap : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path content = std::filesystem::path(VONT_SOURCE_DIR) / "content";
    files_.mount(std::make_shared<engine::DirectorySource>(content));
    files_.mount(std::make_shared<engine::DirectorySource>(content / "orvex"));
    engine::SceneFiles scenes(files_);
    auto scene = scenes.loadScene("scenes/orvex_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    for (auto& root : scene.roots)
      if (root->name == "Canvas") canvas_ = &world.adopt(std::move(root));
    ASSERT_NE(canvas_, nullptr);
    minimap = canvas_->getInChildren<kits::Minimap>(true);
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(minimap->mapImage) << "the minimap draws a picture";

    const std::string path = (content / "orvex" / minimap->mapImage->sprite.path()).string();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string why;
    auto decoded = engine::decodeImage(bytes.str(), why);
    ASSERT_TRUE(decoded) << why;
    picture = std::move(*decoded);
    minimap->setTarget(&player);
  }

  // The picture's pixel at a picture coordinate (0..1 across, 0..1 down).
  const uint8_t* pixelAt(vec2 uv) const {
    const int x = static_cast<int>(uv.x * picture.width), y = static_cast<int>(uv.y * picture.height);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < picture.width && y < picture.height) << uv.x << "," << uv.y;
    static const uint8_t outside[4] = {0, 0, 0, 0};
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height ? picture.at(x, y) : outside;
  }

  engine::World world;
  engine::SceneObject& player = world.create("Player");
  kits::Minimap* minimap = nullptr;
  engine::Bitmap picture;

 private:
  engine::Content files_;
  engine::SceneObject* canvas_ = nullptr;
};

std::string colourOf(const uint8_t* c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

TEST_F(OrvexMinimap, ThePlaceUnderThePlayerAndAheadOfItAreWhereTheWorldHasThem) {
  const struct {
    const char* place;
    vec3 at;
    float heading;  // degrees clockwise from north
    Look middle, ahead;
  } cases[] = {
      {"the runway, looking up it to its north end", {170, 0, -140}, 0, Look::road, Look::road},
      {"the home island's north shore, facing the strait", {0, 0, 150}, 0, Look::grass, Look::water},
      {"the home island's north shore, facing the road inland", {0, 0, 150}, 180, Look::grass, Look::road},
      {"the apron's east edge, facing west into a hangar", {150, 0, -50}, 270, Look::pavement, Look::building},
      {"the village's south-west house", {-170, 0, -130}, 0, Look::building, Look::grass},
      {"the ridge island's landing strip, looking down it", {-315, 0, 580}, 180, Look::road, Look::road},
      {"the ridge's highest peak, its snow", {90, 0, 540}, 0, Look::snow, Look::water},
      {"a sea stack in the strait, facing the home island", {60, 0, 250}, 180, Look::rock, Look::grass},
      {"the rock's pad, facing the island's east shore", {475, 0, 25}, 90, Look::pavement, Look::grass},
      {"the strait east of the home island, facing the rock", {345, 0, -100}, 90, Look::water, Look::grass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    player.setPosition(c.at);
    player.setRotation(glm::angleAxis(glm::radians(c.heading), engine::kUp));
    world.frame(1.0f / 60);

    vec2 uvs[4];  // top left, top right, bottom right, bottom left
    minimap->mapImage->cornerUvs(vec2(picture.width, picture.height), uvs);
    const uint8_t* middle = pixelAt((uvs[0] + uvs[2]) * 0.5f);
    const uint8_t* ahead = pixelAt((uvs[0] + uvs[1]) * 0.5f);
    EXPECT_TRUE(looksLike(middle, c.middle)) << "under the player: should look like " << nameOf(c.middle) << ", is "
                                             << colourOf(middle);
    EXPECT_TRUE(looksLike(ahead, c.ahead)) << minimap->range << " m ahead: should look like " << nameOf(c.ahead)
                                           << ", is " << colourOf(ahead);
  }
}

}  // namespace
