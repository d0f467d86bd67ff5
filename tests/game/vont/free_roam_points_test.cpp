// Every point of the free-roam scene stands over the city's ground: a start,
// boost or enemy point, a pickup or enemy spawner and a mission marker each
// have open ground under them (a road, the apron, the stunt park's pad), not a
// building or the sea, at the depth the free-roam world stands at.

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

TEST(FreeRoamPoints, EveryPointStandsOverOpenGround) {
  auto scene = vont_test::loadSourceScene("scenes/vont_free_mode.json");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  engine::World world;
  std::vector<std::unique_ptr<engine::SceneObject>> groups;
  for (auto& root : scene.roots) {
    if (root->name == "City")
      world.adopt(std::move(root));
    else if (root->name == "StartPoint" || root->name == "BoostPoint" || root->name == "EnemyPoint" ||
             root->name == "Pickups" || root->name == "EnemySpawners" || root->name == "Missions")
      groups.push_back(std::move(root));
  }
  ASSERT_EQ(groups.size(), 6u);
  world.frame(1.0f / 60);
  auto& physics = world.system<engine::PhysicsWorld>();
  int checked = 0;
  for (auto& group : groups)
    for (size_t i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* point = group->child(i);
      SCOPED_TRACE(group->name + "/" + point->name);
      const engine::vec3 p = point->position();
      engine::RaycastHit hit;
      ASSERT_TRUE(physics.raycast({p.x, kGround + 40, p.z}, {0, -1, 0}, &hit, 80, engine::kDefaultRaycastLayers,
                                  engine::QueryTriggers::ignore));
      EXPECT_NEAR(hit.point.y, kGround, 0.3f) << "struck " << (hit.object ? hit.object->name : "?");
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace vont_test
