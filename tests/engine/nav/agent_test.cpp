// Navigation agents on a mesh built from real static colliders.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using namespace engine;

// The tests share one layout. The floor's top lies at y = 0 (centre -0.5, height 1) and spans -20
// to 20 in x and z. The wall fills x -0.5 to 0.5 and z -10 to 10, leaving a gap at both ends to
// walk through. Tests that skip ground() have no mesh.
class AgentTest : public ::testing::Test {
 protected:
  World world;
  void ground() {
    SceneObject& floor = world.create("Floor");
    floor.setPosition(vec3(0, -0.5f, 0));
    floor.add<BoxCollider>().size = vec3(40, 1, 40);
    SceneObject& wall = world.create("Wall");
    wall.setPosition(vec3(0, 1, 0));
    wall.add<BoxCollider>().size = vec3(1, 2, 20);
    world.create("Surface").add<NavMeshSurface>();
  }
  NavMeshAgent& agent(vec3 at) {
    SceneObject& o = world.create("Robot");
    o.setPosition(at);
    return o.add<NavMeshAgent>();
  }
};

TEST_F(AgentTest, WalksAroundAWallAndStopsAtItsStoppingDistance) {
  ground();
  struct Case {
    float stopping;
  };
  for (Case c : {Case{0}, Case{4}}) {
    NavMeshAgent& a = agent(vec3(-8, 0, 0));
    a.stoppingDistance = c.stopping;
    a.speed = 4;
    ASSERT_TRUE(a.setDestination(vec3(8, 0, 0)));
    EXPECT_TRUE(a.isOnNavMesh());
    // The way round a wall end is about 26 units, some 6.5 s at speed 4, so 15 s leaves time to
    // arrive and come to rest. With a stopping distance of 4 the agent must end 3.7 to 4.3 from
    // the goal.
    world.advance(15);
    const float left = glm::length(a.object().position() - vec3(8, 0, 0));
    EXPECT_LE(left, c.stopping + 0.3f) << c.stopping;
    EXPECT_GE(left, c.stopping - 0.3f) << c.stopping;
    EXPECT_LT(glm::length(a.velocity()), 0.2f);
    // Removes this case's agent so that the next one walks alone from the same start.
    world.destroyImmediate(a.object());
  }
}

TEST_F(AgentTest, StopHoldsAndResumeGoesOn) {
  ground();
  // At x = 5 the wall is out of the way, so the route is a straight 30 units along z.
  NavMeshAgent& a = agent(vec3(5, 0, -15));
  a.setDestination(vec3(5, 0, 15));
  world.advance(1);
  a.stop();
  // Gives the agent a second to lose its speed before the resting position is taken.
  world.advance(1);
  const vec3 held = a.object().position();
  world.advance(1);
  EXPECT_LT(glm::length(a.object().position() - held), 0.05f);
  EXPECT_TRUE(a.isStopped());
  a.resume();
  world.advance(15);
  EXPECT_LT(glm::length(a.object().position() - vec3(5, 0, 15)), 0.3f);
}

TEST_F(AgentTest, SpeedCapsTheWalk) {
  ground();
  NavMeshAgent& a = agent(vec3(5, 0, -15));
  a.speed = 2;
  // High enough to reach full speed within a few frames, leaving the speed cap as the limit: 2 s
  // at 2 per second is at most 4 units, from z = -15 to -11.
  a.acceleration = 100;
  a.setDestination(vec3(5, 0, 15));
  world.advance(2);
  EXPECT_NEAR(glm::length(a.velocity()), 2, 0.1f);
  EXPECT_LT(a.object().position().z, -15 + 2 * 2 + 0.1f);
}

TEST_F(AgentTest, WithoutAMeshTheAgentStaysAndSaysSo) {
  log::Capture capture;
  NavMeshAgent& a = agent(vec3(1, 0, 1));
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.setDestination(vec3(5, 0, 5)));
  // Asked twice on purpose: both calls fail, yet the message is expected only once in the log.
  EXPECT_FALSE(a.setDestination(vec3(5, 0, 5)));
  world.advance(1);
  EXPECT_EQ(a.object().position(), vec3(1, 0, 1));
  EXPECT_EQ(capture.count("needs an active agent on a navigation mesh"), 1);
}

TEST_F(AgentTest, AnAgentFarFromTheMeshIsOffIt) {
  ground();
  NavMeshAgent& a = agent(vec3(0, 50, 0));
  EXPECT_FALSE(a.isOnNavMesh());
  vec3 p;
  EXPECT_TRUE(world.system<NavMesh>().samplePosition(vec3(3, 0.5f, 3), p));
  EXPECT_NEAR(p.y, 0, 0.3f);
  // The straight line is 16 units but crosses the wall, so a longer result shows that the path
  // goes round it.
  EXPECT_GT(world.system<NavMesh>().pathLength(vec3(-8, 0, 0), vec3(8, 0, 0)), 16.5f);
}

}  // namespace

namespace {

using namespace engine;

// The mesh's size as the benchmarks report it: nothing before a build or after
// a clear, one Detour tile after a build.
TEST(NavMeshSize, NothingBeforeABuildOneTileAfterIt) {
  World world;
  SceneObject& floor = world.create("Floor");
  floor.setPosition(vec3(0, -0.5f, 0));
  floor.add<BoxCollider>().size = vec3(40, 1, 40);
  for (int i = 0; i < 3; ++i) {
    SceneObject& block = world.create("Block");
    // Blocks stand on the floor at x = -10, 0 and 10, each cutting a separate hole in the walkable
    // area.
    block.setPosition(vec3(-10.0f + 10.0f * static_cast<float>(i), 1, 0));
    block.add<BoxCollider>().size = vec3(3, 2, 3);
  }
  NavMesh& nav = world.system<NavMesh>();
  // Reading the size must not trigger a build, even with colliders already in the world.
  EXPECT_EQ(nav.size().tiles, 0);
  EXPECT_EQ(nav.size().polygons, 0);

  ASSERT_TRUE(nav.buildFromScene(NavBuildSettings{}));
  const NavMesh::Size built = nav.size();
  EXPECT_EQ(built.tiles, 1);
  EXPECT_GT(built.polygons, 3);  // convex pieces of the floor round three holes
  EXPECT_GE(built.vertices, 3);

  nav.clear();
  EXPECT_EQ(nav.size().polygons, 0);
}

}  // namespace
