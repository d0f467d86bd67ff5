// Every district start of free roam faces open road: the car placed on a start
// point, turned to its heading, has nothing solid in front of it for the first
// 20 m at body height, across its width, so the first press of the throttle
// drives off down a street and not into a wall, a barrier or the sea fence.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/support/vont/source_scene.hpp"

namespace vont_test {
namespace {

constexpr float kGround = -31.24f;  // the free-roam world's ground
constexpr float kClearAhead = 20;

struct Start {
  const char* district;
  int index;  // in the StartPoint group, as in the manager's spawnPoints
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.district; }

class FreeRoamStarts : public ::testing::TestWithParam<Start> {};

TEST_P(FreeRoamStarts, FaceOpenRoad) {
  auto scene = vont_test::loadSourceScene("scenes/vont_free_mode.json");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  engine::World world;
  std::unique_ptr<engine::SceneObject> starts;
  for (auto& root : scene.roots) {
    if (root->name == "City")
      world.adopt(std::move(root));
    else if (root->name == "StartPoint")
      starts = std::move(root);
  }
  ASSERT_TRUE(starts);
  ASSERT_EQ(starts->childCount(), 5u);
  world.frame(1.0f / 60);
  auto& physics = world.system<engine::PhysicsWorld>();

  const engine::SceneObject& start = *starts->child(static_cast<size_t>(GetParam().index));
  const engine::vec3 ahead = start.forward();
  ASSERT_NEAR(ahead.y, 0, 1e-4) << "a start is level";
  const engine::vec3 side = glm::normalize(glm::cross(engine::vec3(0, 1, 0), ahead));
  for (float across : {-1.0f, 0.0f, 1.0f})
    for (float height : {0.5f, 1.2f}) {
      const engine::vec3 from{start.position().x, kGround + height, start.position().z};
      engine::RaycastHit hit;
      const bool blocked = physics.raycast(from + side * across, ahead, &hit, kClearAhead,
                                           engine::kDefaultRaycastLayers, engine::QueryTriggers::ignore);
      EXPECT_FALSE(blocked) << "at " << across << " m across, " << height << " m up: "
                            << (hit.object ? hit.object->name : "?") << " after " << hit.distance << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Districts, FreeRoamStarts,
                         ::testing::Values(Start{"Centre", 0}, Start{"Uptown", 1}, Start{"Market", 2},
                                           Start{"Harbour", 3}, Start{"Park", 4}),
                         [](const ::testing::TestParamInfo<Start>& p) { return std::string(p.param.district); });

}  // namespace
}  // namespace vont_test
