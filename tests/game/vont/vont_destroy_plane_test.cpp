// A mission plane: its first frame switches the siren off, and flying into
// anything tagged "Destroy" loses the level at once.

#include "engine/physics/collider.hpp"
#include "game/vont/vont_destroy_plane.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"

namespace vont_test {
namespace {

using engine::SceneObject;
using engine::vec3;

// Flies a plane in a mission level with real physics, to check what its behaviour does on the
// first frame and on a collision. fly() adds the behaviour before the level starts and then waits
// 0.6 s; the crash test makes the body dynamic and sends it into one tagged wall after another.
const vec3 kStart{-20, 0, 0};

class DestroyPlaneTest : public VontMissionScene {
 protected:
  SceneObject& plane = solid(Kind::plane, "Plane", kStart, "Player");

  void fly(bool withBehaviour) {
    if (withBehaviour) plane.add<vont::Vont_DestroyPlane>();
    level(2, {&plane});
    start(0);
    seconds(0.6);
    ASSERT_EQ(manager->activePlayer.get(), &plane);
  }
};

TEST_F(DestroyPlaneTest, TheSirenIsSwitchedOffWhenThePlaneFirstRuns) {
  SceneObject& siren = manager->policeSiren->object();
  ASSERT_TRUE(siren.activeSelf());
  ASSERT_TRUE(manager->pnl_SirenButtons->activeSelf());
  fly(true);
  EXPECT_FALSE(siren.activeSelf());
  EXPECT_FALSE(manager->pnl_SirenButtons->activeSelf());
}

TEST_F(DestroyPlaneTest, WithoutTheBehaviourTheSirenStays) {
  fly(false);
  EXPECT_TRUE(manager->policeSiren->object().activeSelf());
  EXPECT_TRUE(manager->pnl_SirenButtons->activeSelf());
}

struct CrashCase {
  const char* tag;
  bool loses;
};

TEST_F(DestroyPlaneTest, OnlyHittingDestroyLosesTheLevelAtOnce) {
  fly(true);
  auto* body = plane.get<engine::Rigidbody>();
  body->isKinematic = false;
  body->mass = 1500;  // a plane's weight: its drag is in newtons
  // "Destroy" has to come last, because the cases share one manager and nothing resets its
  // gameOver between them.
  const CrashCase cases[] = {{"Untagged", false}, {"Enemy", false}, {"Player", false}, {"Destroy", true}};
  float x = kStart.x;
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.tag);
    auto& wall = world.create(std::string("Wall") + c.tag);
    wall.tag = c.tag;
    wall.setPosition(vec3(x, 0, 3));
    wall.add<engine::BoxCollider>().size = vec3(4, 4, 1);
    plane.setPosition(vec3(x, 0, 0));
    plane.setRotation(engine::quat(1, 0, 0, 0));
    body->setVelocity(vec3(0, 0, 20));
    body->setAngularVelocity(vec3(0));
    // The wall's near face is at z 2.5 and the plane's nose at 0.5, so 2 m at 20 m/s take 0.1 s.
    seconds(0.3);  // the wall is reached after 0.1 s
    EXPECT_LT(body->velocity().z, 1) << "the plane hit the wall";
    EXPECT_EQ(manager->gameOver, c.loses);
    EXPECT_EQ(screenShown(3), c.loses);
    // Moving 20 m aside keeps the next run clear of the earlier walls, which stay in the scene and
    // are 4 m wide.
    x += 20;
  }
}

}  // namespace
}  // namespace vont_test
