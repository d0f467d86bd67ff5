// The Vont city's quay: a car driven flat out at the sea, wherever it meets the
// quay edge or the pier, stops against the crash barrier on dry land.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/virtual_input.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr float kQuayEdge = 196;  // z of the quay wall; the sea lies north of it

TEST(QuayBarrier, ACarDrivenAtTheSeaStopsOnTheQuay) {
  struct Case {
    const char* what;
    vec3 from;
    float yawDegrees;  // 0 drives north, towards the sea
  };
  const Case cases[] = {
      {"straight at the quay edge", {-80, 0.6f, 150}, 0},
      {"at the quay edge at an angle", {-40, 0.6f, 150}, 25},
      {"along the pier and off its end", {-53, 0.6f, 170}, 0},
      {"off the pier's side", {-53, 0.6f, 205}, 60},
  };
  VirtualInput& input = VirtualInput::get();
  Content content;
  content.setRoot(VONT_SOURCE_DIR "/content");
  SceneFiles files(content);
  std::vector<LoadError> errors;
  auto city = files.loadTemplate("templates/vont/city.json", errors);
  auto car = files.loadTemplate("templates/kits/police_car.json", errors);
  ASSERT_TRUE(city && car) << (errors.empty() ? "" : errors[0].text());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.clear();
    World world;
    kit_build::systems(world);
    world.instantiate(*city->root, vec3(0), quat(1, 0, 0, 0));
    SceneObject* body =
        world.instantiate(*car->root, c.from, glm::angleAxis(glm::radians(c.yawDegrees), vec3(0, 1, 0)));
    world.advance(1.0, kFrame);
    input.setAxis("Vertical", 1);
    world.advance(10.0, kFrame);
    input.clear();
    world.advance(2.0, kFrame);
    const vec3 at = body->position();
    EXPECT_GT(at.y, -0.5f) << "above the quay, not in the sea (at " << at.x << ", " << at.y << ", " << at.z << ")";
    EXPECT_GT(body->up().y, 0.5f) << "on its wheels";
    if (c.from.x < -60) {
      EXPECT_LT(at.z, kQuayEdge) << "south of the edge";
    }
  }
  input.clear();
}

}  // namespace
