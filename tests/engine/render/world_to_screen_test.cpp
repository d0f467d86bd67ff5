// A camera's world-to-screen point: pixels from the top left within its
// viewport, and the depth that tells a point behind the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace {

using engine::vec2;
using engine::vec3;

// Puts a camera into a small world and compares worldToScreenPoint with positions worked out by
// hand on a 1280x720 screen. The first test covers placement, the second the sign of the depth.
TEST(WorldToScreen, PlacesPointsWithinTheViewport) {
  // Half the height seen at depth 10: tan 30° * 10 = 5.77. Times the aspect ratio, half the width
  // is 10.26, so these two values land exactly on the screen's edges.
  const float halfHeight = std::tan(glm::radians(30.0f)) * 10;  // at depth 10, fov 60
  const float halfWidth = halfHeight * 1280 / 720;
  struct Case {
    const char* name;
    vec3 cameraAt, cameraEuler;
    engine::vec4 viewport;
    bool orthographic;
    vec3 point;
    vec2 pixels;
    float depth;
  };
  // Viewports count y from the bottom but pixels count it from the top: the upper half, starting
  // at 0.5, has its centre at row 180. A turn of 90 degrees about Y makes the camera look along
  // +X, so the point 20 m further along X is straight ahead.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, false, {0, 0, 10}, {640, 360}, 10},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, false, {0, halfHeight, 10}, {640, 0}, 10},
      {"bottom right corner", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, false, {halfWidth, -halfHeight, 10}, {1280, 720}, 10},
      {"a camera moved and turned right", {5, 2, 0}, {0, 90, 0}, {0, 0, 1, 1}, false, {25, 2, 0}, {640, 360}, 20},
      {"right half of the screen", {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, false, {0, 0, 10}, {960, 360}, 10},
      {"top half of the screen", {0, 0, 0}, {0, 0, 0}, {0, 0.5f, 1, 0.5f}, false, {0, 0, 10}, {640, 180}, 10},
      {"orthographic top edge", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, true, {0, 5, 30}, {640, 0}, 30},
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::SceneObject& o = world.create("Camera");
    o.setPosition(c.cameraAt);
    o.setEulerAngles(c.cameraEuler);
    auto& camera = o.add<engine::Camera>();
    camera.viewport = c.viewport;
    camera.orthographic = c.orthographic;
    const engine::ScreenPoint p = camera.worldToScreenPoint(c.point, {1280, 720});
    EXPECT_NEAR(p.pixels.x, c.pixels.x, 0.05f) << c.name;
    EXPECT_NEAR(p.pixels.y, c.pixels.y, 0.05f) << c.name;
    EXPECT_NEAR(p.depth, c.depth, 1e-4f) << c.name;
    EXPECT_FALSE(p.behind()) << c.name;
  }
}

TEST(WorldToScreen, ReportsPointsBehindTheCamera) {
  struct Case {
    vec3 point;
    bool behind;
  };
  // A point at depth 0, level with the camera, counts as behind.
  const Case cases[] = {{{0, 0, -5}, true}, {{3, 1, -0.5f}, true}, {{3, 0, 0}, true}, {{0, 0, 0.5f}, false}};
  engine::World world;
  auto& camera = world.create("Camera").add<engine::Camera>();
  for (const Case& c : cases) {
    const engine::ScreenPoint p = camera.worldToScreenPoint(c.point, {1280, 720});
    EXPECT_EQ(p.behind(), c.behind) << c.point.x << "," << c.point.z;
    // Dividing by a depth of 0 would give infinity or NaN; the pixels must stay finite even for
    // points nobody can see.
    EXPECT_TRUE(std::isfinite(p.pixels.x) && std::isfinite(p.pixels.y));
  }
}

}  // namespace
