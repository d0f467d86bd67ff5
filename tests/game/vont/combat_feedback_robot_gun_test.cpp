// The look of the robot's bullet stream on real physics: while the stream
// plays, a muzzle flash and a tracer to what the stream meets show on each
// beat and go after their time; the robot's own body never ends a tracer.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/weapons/stream_gun_look.hpp"

namespace {

using engine::vec3;

constexpr float kFrame = 0.02f;

class RobotGunLook : public ::testing::Test {
 protected:
  engine::World world;
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  // The robot: a 2 m box at the origin; its gun fires forward (+z) from inside it.
  engine::SceneObject& robot = world.create("Robot");
  engine::SceneObject& gun = world.create("Bullets", &robot);
  engine::ParticleEffect& stream = gun.add<engine::ParticleEffect>();
  kits::StreamGunLook& look = gun.add<kits::StreamGunLook>();
  engine::SceneObject& flash = world.create("Flash", &gun);
  engine::SceneObject& tracer = world.create("Tracer", &gun);
  engine::SceneObject& wall = world.create("Wall");

  RobotGunLook() {
    robot.add<engine::BoxCollider>().size = vec3(2);
    auto& body = robot.add<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    stream.playOnAwake = false;
    stream.stop();  // it started when it was added
    look.flash = &flash;
    look.tracer = &tracer;
    look.interval = 0.1f;
    look.flashTime = 0.05f;
    wall.setPosition(vec3(0, 0, 15));
    wall.add<engine::BoxCollider>().size = vec3(4, 4, 2);
    frames(1);
  }
  void frames(int n) { world.frames(n, kFrame); }
};

TEST_F(RobotGunLook, NothingShowsWhileTheStreamIsStill) {
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_FALSE(tracer.activeSelf());
  frames(20);
  EXPECT_EQ(look.tracersShown(), 0);
}

TEST_F(RobotGunLook, EachBeatFlashesAndStretchesTheTracerToWhatTheStreamMeets) {
  stream.play();
  frames(1);
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_TRUE(tracer.activeSelf());
  // From the gun at the robot's centre to the wall's near face at z 14.
  EXPECT_NEAR(tracer.localScale().z, 14, 1e-3);
  EXPECT_NEAR(tracer.position().z, 7, 1e-3);
  frames(3);
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_FALSE(tracer.activeSelf());
  frames(46);  // a second of fire in all
  EXPECT_EQ(look.tracersShown(), 10);
  stream.stop();
  frames(10);
  EXPECT_EQ(look.tracersShown(), 10);
  EXPECT_FALSE(tracer.activeSelf());
}

TEST_F(RobotGunLook, AMissRunsTheTracerTheWholeRange) {
  wall.setPosition(vec3(20, 0, 15));
  look.range = 40;
  stream.play();
  frames(1);
  EXPECT_NEAR(tracer.localScale().z, 40, 1e-3);
}

}  // namespace
