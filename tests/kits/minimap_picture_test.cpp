// The minimap's picture of the world: moved under the map with the target and
// turned with its heading, so that the middle of the map's top edge shows the
// ground `range` metres ahead and the middle of its right edge the ground to
// the right, wherever the target is and whichever way it faces.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "kits/minimap/minimap.hpp"

namespace {

using namespace engine;

struct Case {
  const char* name;
  vec3 at;
  float heading;  // degrees clockwise from north seen from above
  bool rotate;
  vec4 area;      // x0, z0, x1, z1
  vec2 picture;   // pixels
  vec3 top, right;  // the ground shown at the middle of the top and of the right edge
};

// The world point a picture coordinate shows.
vec3 groundAt(vec2 uv, vec4 area) {
  return vec3(area.x + uv.x * (area.z - area.x), 0, area.w - uv.y * (area.w - area.y));
}

// A 200-unit map on a canvas following `player`, drawing its picture on its own image.
struct MapOnCanvas {
  World world;
  SceneObject& player = world.create("Player");
  Image* picture = nullptr;
  kits::Minimap* minimap = nullptr;
  MapOnCanvas() {
    SceneObject& canvas = world.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& map = world.create("Minimap", &canvas);
    map.add<UiRect>().size = vec2(200, 200);
    picture = &map.add<Image>();
    minimap = &map.add<kits::Minimap>();
    minimap->setTarget(&player);
  }
};

TEST(MinimapPicture, ShowsTheGroundAroundTheTargetTurnedWithIt) {
  const vec4 square{-1000, -1000, 1000, 1000};
  const Case cases[] = {
      {"facing north at the middle", {0, 0, 0}, 0, true, square, {1024, 1024}, {0, 0, 160}, {160, 0, 0}},
      {"facing east", {300, 5, -200}, 90, true, square, {1024, 1024}, {460, 0, -200}, {300, 0, -360}},
      {"facing south-west", {-50, 0, 80}, 225, true, square, {1024, 1024},
       {-50 - 113.137f, 0, 80 - 113.137f}, {-50 - 113.137f, 0, 80 + 113.137f}},
      {"north up whichever way it faces", {300, 0, -200}, 90, false, square, {1024, 1024}, {300, 0, -40}, {460, 0, -200}},
      {"a picture twice as wide as tall", {100, 0, 50}, 90, true, {-1000, -500, 1000, 500}, {2000, 1000},
       {260, 0, 50}, {100, 0, -110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapOnCanvas map;
    map.player.setPosition(c.at);
    map.player.setRotation(glm::angleAxis(glm::radians(c.heading), kUp));
    map.minimap->range = 160;
    map.minimap->rotateWithTarget = c.rotate;
    map.minimap->mapArea = c.area;
    map.minimap->mapImage = map.picture;
    map.world.frame(1.0f / 60);

    vec2 uvs[4];  // top left, top right, bottom right, bottom left
    map.picture->cornerUvs(c.picture, uvs);
    const vec3 top = groundAt((uvs[0] + uvs[1]) * 0.5f, c.area);
    const vec3 right = groundAt((uvs[1] + uvs[2]) * 0.5f, c.area);
    EXPECT_NEAR(top.x, c.top.x, 0.5f);
    EXPECT_NEAR(top.z, c.top.z, 0.5f);
    EXPECT_NEAR(right.x, c.right.x, 0.5f);
    EXPECT_NEAR(right.z, c.right.z, 0.5f);
    const vec3 middle = groundAt((uvs[0] + uvs[2]) * 0.5f, c.area);
    EXPECT_NEAR(middle.x, c.at.x, 0.5f) << "the target sits in the middle of the map";
    EXPECT_NEAR(middle.z, c.at.z, 0.5f);
  }
}

TEST(MinimapPicture, WithoutAPictureNothingIsMoved) {
  MapOnCanvas map;
  map.player.setPosition(vec3(400, 0, 400));
  map.world.frame(1.0f / 60);
  EXPECT_TRUE(map.picture->showsWholePicture());
}

}  // namespace
