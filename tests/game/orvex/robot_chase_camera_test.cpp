// The plane's chase camera: it takes its distances from the target's camera
// record when switched on (a target without one keeps the camera's own), eases
// to its place behind and above the plane in the plane's own frame, looks at
// it, and stops at a wall between it and the plane.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/orvex/orvex_cam_stats.hpp"
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"

namespace orvex_test {
namespace {

using engine::vec3;

class OrvexChaseCamera : public ::testing::Test {
 protected:
  OrvexChaseCamera() {
    world.system<engine::PhysicsWorld>();
    plane.setPosition(vec3(0, 50, 0));
    plane.layer = 8;
    auto& stats = plane.add<orvex::Orvex_CamStats>();
    stats.distance = 12;
    stats.height = 4;
    stats.heightDamping = 6;
    stats.rotationDamping = 99;  // read by no camera
    rig.setActive(false);
    chase = &rig.add<orvex::Orvex_CameraSmoothFollow>();
    chase->target = &plane;
  }

  void seconds(double s) { world.advance(s, 0.02f); }

  engine::World world;
  engine::SceneObject& plane = world.create("Plane");
  engine::SceneObject& rig = world.create("MainCam");
  orvex::Orvex_CameraSmoothFollow* chase = nullptr;
};

TEST_F(OrvexChaseCamera, TakesTheTargetsRecordAndSettlesBehindAndAboveItLookingAtIt) {
  rig.setActive(true);
  EXPECT_FLOAT_EQ(chase->distance, 12);
  EXPECT_FLOAT_EQ(chase->height, 4);
  EXPECT_FLOAT_EQ(chase->damping, 6);
  EXPECT_FLOAT_EQ(chase->rotationDamping, 10);
  seconds(3);
  EXPECT_NEAR(glm::distance(rig.position(), vec3(0, 54, -12)), 0, 0.01f);
  EXPECT_GT(glm::dot(rig.forward(), glm::normalize(plane.position() - rig.position())), 0.999f);

  // Rolled on its back, the plane has the camera below it, upside down too.
  plane.setEulerAngles(vec3(0, 0, 180));
  seconds(3);
  EXPECT_NEAR(glm::distance(rig.position(), vec3(0, 46, -12)), 0, 0.01f);
  EXPECT_LT(rig.up().y, -0.9f);
}

TEST_F(OrvexChaseCamera, InFrontWhenNotFollowingBehind) {
  chase->followBehind = false;
  chase->smoothRotation = false;
  rig.setActive(true);
  seconds(3);
  EXPECT_NEAR(glm::distance(rig.position(), vec3(0, 54, 12)), 0, 0.01f);
  EXPECT_GT(glm::dot(rig.forward(), glm::normalize(plane.position() - rig.position())), 0.9999f);
}

TEST_F(OrvexChaseCamera, ATargetWithoutARecordKeepsTheCamerasValues) {
  engine::SceneObject& bare = world.create("Jeep1");
  chase->target = &bare;
  chase->distance = 7;
  rig.setActive(true);
  EXPECT_FLOAT_EQ(chase->distance, 7);
  EXPECT_FLOAT_EQ(chase->height, 3);
  EXPECT_FLOAT_EQ(chase->damping, 5);
  EXPECT_EQ(chase->followStats.get(), nullptr);
}

TEST_F(OrvexChaseCamera, StopsAtAWallBetweenItAndThePlane) {
  engine::SceneObject& wall = world.create("Wall");
  wall.setPosition(vec3(0, 50, -5));
  wall.add<engine::BoxCollider>().size = vec3(40, 40, 1);
  engine::SceneObject& glass = world.create("Glass");  // off the default layer: seen through
  glass.layer = 9;
  glass.setPosition(vec3(0, 50, -2));
  glass.add<engine::BoxCollider>().size = vec3(40, 40, 0.2f);
  rig.setActive(true);
  seconds(3);
  // The line from the plane to (0, 54, -12) meets the wall's near face at z = -4.5.
  EXPECT_NEAR(rig.position().z, -4.5f, 0.01f);
  EXPECT_NEAR(rig.position().y, 50 + 4 * 4.5f / 12, 0.01f);
}

}  // namespace
}  // namespace orvex_test
