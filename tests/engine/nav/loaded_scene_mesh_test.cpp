// Navigation meshes built on the loader's thread for scenes loaded in the
// background: the triangles taken from detached trees are the ones physics
// gives once the trees are in the world, the mesh is there on the scene's
// first frame, and the current scene frames on while it is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/nav/loaded_scene_mesh.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using namespace engine;

std::vector<vec3> sorted(std::vector<vec3> v) {
  for (vec3& p : v) p = glm::round(p * 1000.0f) / 1000.0f;
  std::sort(v.begin(), v.end(), [](vec3 a, vec3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
  return v;
}

// Every kind of collider, moved, turned, scaled and off-centre, beside the ones
// physics leaves out: triggers, colliders under a rigid body, disabled or inactive
// ones and a masked layer.
TEST(StaticTrianglesOf, MatchesWhatPhysicsGivesOnceTheTreesAreIn) {
  testing_support::TempDir dir{"vont-static-triangles"};
  dir.write("content/scenes/shapes.json", R"({"name": "Shapes", "objects": [
    {"name": "Root", "position": [3, 1, -2], "rotation": [0, 30, 0], "scale": [2, 1, 1.5], "children": [
      {"name": "Box", "position": [1, 0, 0], "rotation": [10, 45, 0],
       "components": [{"type": "BoxCollider", "size": [2, 1, 3], "center": [0.5, 0, 0]}]},
      {"name": "Sphere", "components": [{"type": "SphereCollider", "radius": 0.7}]},
      {"name": "Capsule", "position": [0, 2, 4], "components": [{"type": "CapsuleCollider", "direction": 2}]},
      {"name": "Ramp", "position": [-4, 0, 0],
       "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0], [2, 1, 0], [0, 0, 2]], "triangles": [0, 1, 2]}]},
      {"name": "Trigger", "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"name": "Body", "components": [{"type": "Rigidbody"}],
       "children": [{"name": "OnTheBody", "components": [{"type": "BoxCollider"}]}]},
      {"name": "Disabled", "components": [{"type": "BoxCollider", "enabled": false}]},
      {"name": "Off", "active": false, "components": [{"type": "BoxCollider"}]},
      {"name": "Water", "layer": 4, "components": [{"type": "BoxCollider"}]}]}]})");
  Content::get().setRoot(dir.path() / "content");
  LoadedScene scene = SceneFiles::shared().loadScene("scenes/shapes.json");
  Content::get().clear();
  ASSERT_TRUE(scene.ok());
  const uint32_t mask = ~(1u << 4);
  std::vector<vec3> detached;
  std::vector<int> detachedIndices;
  staticTrianglesOf(scene.roots, mask, detached, detachedIndices);

  World world;
  for (auto& root : scene.roots) world.adopt(std::move(root));
  std::vector<vec3> inWorld;
  std::vector<int> inWorldIndices;
  physicsOf(world).staticTriangles(inWorld, inWorldIndices, mask);

  EXPECT_EQ(detached.size(), 3u * 8 + 3);  // box, sphere, capsule, ramp
  EXPECT_EQ(sorted(detached), sorted(inWorld));
  EXPECT_EQ(detachedIndices.size(), inWorldIndices.size());
}

class LoadedSceneMeshTest : public ::testing::Test {
 protected:
  LoadedSceneMeshTest() {
    dir.write("content/scenes/yard.json", R"({"name": "Yard", "objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 20]}]},
      {"name": "Navigation", "components": [{"type": "NavMeshSurface", "cellSize": 0.4}]},
      {"name": "Walker", "position": [-8, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 4}]}]})");
    dir.write("content/scenes/empty.json", R"({"name": "Empty", "objects": [
      {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]}]})");
    Content::get().setRoot(dir.path() / "content");
    scenes.setBuildList({{"Yard", "scenes/yard.json", ""}, {"Empty", "scenes/empty.json", ""}});
  }
  ~LoadedSceneMeshTest() override { Content::get().clear(); }

  // Frames until `name` is the active scene; false when it never comes.
  bool frameUntil(const char* name) {
    for (int i = 0; i < 100000 && scenes.activeSceneName() != name; ++i) world.frame(1.0f / 60);
    return scenes.activeSceneName() == name;
  }

  testing_support::TempDir dir{"vont-loaded-scene-mesh"};
  World world;
  SceneManager& scenes = SceneManager::of(world);
  NavMesh& nav = world.system<NavMesh>();
};

TEST_F(LoadedSceneMeshTest, TheMeshIsThereOnTheFirstFrameAndTheAgentWalksAroundTheWall) {
  testing_support::Lockstep lockstep;
  scenes.loadSceneAsync("Yard");
  ASSERT_TRUE(frameUntil("Yard"));
  // size() builds nothing: whatever it finds was built before the scene came in.
  EXPECT_EQ(nav.size().tiles, 1);
  EXPECT_GT(nav.size().polygons, 1);
  NavMeshAgent* walker = world.find("Walker")->get<NavMeshAgent>();
  ASSERT_TRUE(walker->setDestination(vec3(8, 0, 0)));
  world.advance(15);
  EXPECT_LT(glm::length(walker->object().position() - vec3(8, 0, 0)), 0.3f);
}

TEST_F(LoadedSceneMeshTest, ASurfaceOverNothingFailsOnceWhileLoading) {
  testing_support::Lockstep lockstep;
  log::Capture capture;
  scenes.loadSceneAsync("Empty");
  ASSERT_TRUE(frameUntil("Empty"));
  world.frame(1.0f / 60);
  EXPECT_FALSE(nav.ready());
  EXPECT_EQ(capture.count("no static geometry"), 1);
}

TEST_F(LoadedSceneMeshTest, ASynchronousLoadBuildsOnFirstUseAsBefore) {
  scenes.loadNow("Yard");
  EXPECT_EQ(nav.size().tiles, 0);  // asked for, built on first use
  EXPECT_TRUE(nav.ready());
  EXPECT_EQ(nav.size().tiles, 1);
}

// Real time, not lockstep: the current scene's agent walks on its own mesh
// frame after frame while the loader builds the next scene's from its own trees.
TEST_F(LoadedSceneMeshTest, TheCurrentSceneFramesOnWhileTheNextMeshIsBuilt) {
  scenes.loadNow("Yard");
  Ref<NavMeshAgent> walker = world.find("Walker")->get<NavMeshAgent>();
  ASSERT_TRUE(walker->setDestination(vec3(-8, 0, 15)));
  scenes.loadSceneAsync("Yard");
  int frames = 0;
  while (scenes.loading() && frames < 100000) {
    ASSERT_TRUE(walker && walker->isOnNavMesh()) << "frame " << frames;
    world.frame(1.0f / 60);
    ++frames;
  }
  ASSERT_FALSE(scenes.loading());
  EXPECT_FALSE(walker) << "the old scene is gone";
  EXPECT_EQ(nav.size().tiles, 1);
  NavMeshAgent* next = world.find("Walker")->get<NavMeshAgent>();
  EXPECT_TRUE(next->isOnNavMesh());
  EXPECT_NEAR(next->object().position().x, -8, 0.01f);
}

}  // namespace
