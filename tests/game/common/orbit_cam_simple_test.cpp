// The orbit camera: start angles, the pitch clamp, horizontal orbiting by "Mouse X" and its body.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/kelda/kelda_orbit_cam_simple.hpp"
#include "game/common/orbit_cam_simple.hpp"

namespace {

using common::OrbitCam_Simple;
using engine::vec3;

// Places a camera and a target in a world, runs frames and checks the orbit camera's angles and
// where it ends up standing. The component takes its start angles from the camera's own rotation,
// so the fixture sets that before a test adds the component. Tests then assign the target and run
// a first frame, after which mouse input or a moved target shows in the next frames. The virtual
// input outlives the world and is cleared after each test.
class OrbitCamTest : public ::testing::Test {
 protected:
  OrbitCamTest() {
    target.setPosition({3, 1, 4});
    camera.setEulerAngles({20, 30, 0});
  }
  ~OrbitCamTest() override { engine::VirtualInput::get().clear(); }

  engine::World world;
  // Physics is set up with the fixture, so it exists before a test adds a body. The reference
  // comes from world, which must stay declared first.
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  engine::SceneObject& target = world.create("Target");
  engine::SceneObject& camera = world.create("Camera");

  // Where the camera stands for a yaw and pitch around the target.
  vec3 expectedPosition(const OrbitCam_Simple& cam) const {
    // The component's x is the yaw and its y the pitch, so they swap places in the Euler angles.
    // The offset runs back along the rotated z axis. The angles are read from the component, so
    // this checks the position against them, not the angles themselves.
    return target.position() + engine::fromEuler({cam.y, cam.x, 0}) * vec3(0, 0, -cam.distance);
  }
};

struct ClampCase {
  float angle, min, max, expected;
};

// One turn comes off only beyond 360 either way: -400 becomes -40, which fits. 725 becomes 365,
// still above the limit, and ends at 80.
TEST(OrbitCamClampAngle, WrapsOneTurnThenClamps) {
  const ClampCase cases[] = {
      {90, -20, 80, 80},     {30, -20, 80, 30},   {-30, -20, 80, -20},
      {-370, -20, 80, -10},  {370, -20, 80, 10},  {-400, -90, 90, -40},
      {725, -20, 80, 80},    // only one turn comes off
      {350, -20, 80, 80},    // a slightly raised camera reads as 350 and is not wrapped
  };
  for (const ClampCase& c : cases)
    EXPECT_FLOAT_EQ(OrbitCam_Simple::clampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(OrbitCamTest, DefaultsAreTheSceneValuesAuthorsExpect) {
  // Built outside any world, so only the initial values of the fields are seen.
  OrbitCam_Simple cam;
  EXPECT_FLOAT_EQ(cam.distance, 10);
  EXPECT_FLOAT_EQ(cam.xSpeed, 250);
  EXPECT_FLOAT_EQ(cam.ySpeed, 120);
  EXPECT_FLOAT_EQ(cam.yMinLimit, -20);
  EXPECT_FLOAT_EQ(cam.yMaxLimit, 80);
}

TEST_F(OrbitCamTest, StartsFromItsOwnAnglesAndStandsBehindTheTarget) {
  auto& cam = camera.add<OrbitCam_Simple>();
  cam.target = &target;
  world.frame(0.02f);
  EXPECT_NEAR(cam.x, 30, 1e-3f);
  EXPECT_NEAR(cam.y, 20, 1e-3f);
  vec3 p = camera.position();
  vec3 want = expectedPosition(cam);
  EXPECT_NEAR(p.x, want.x, 1e-3f);
  EXPECT_NEAR(p.y, want.y, 1e-3f);
  EXPECT_NEAR(p.z, want.z, 1e-3f);
  EXPECT_NEAR(glm::length(p - target.position()), 10, 1e-3f);
}

TEST_F(OrbitCamTest, StartingPitchOf90IsClampedTo80OnItsFirstUpdate) {
  // Replaces the fixture's rotation before the component is added, so 90 is the pitch it starts
  // from.
  camera.setEulerAngles({90, 0, 0});
  auto& cam = camera.add<OrbitCam_Simple>();
  cam.target = &target;
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(cam.y, 80);
  EXPECT_NEAR(camera.eulerAngles().x, 80, 1e-2f);
}

TEST_F(OrbitCamTest, MouseXTurnsTheYawOnlyAtXSpeedPerSecond) {
  auto& cam = camera.add<kelda::Kelda_OrbitCam_Simple>();  // the Kelda copy behaves the same
  cam.target = &target;
  // This frame takes the start yaw of 30 with the mouse still. With the mouse already moving, an
  // eleventh frame of 2.5 degrees could count and give 57.5 instead of 55.
  world.frame(0.02f);
  engine::VirtualInput::get().setDeltaAxis("Mouse X", 0.5f);
  world.frames(10, 0.02f);  // 0.5 * 250 * 0.2 s = 25 degrees
  EXPECT_NEAR(cam.x, 55, 1e-2f);
  EXPECT_NEAR(cam.y, 20, 1e-4f);  // input never changes the pitch
  EXPECT_NEAR(camera.eulerAngles().y, 55, 1e-2f);
  EXPECT_NEAR(camera.eulerAngles().z, 0, 1e-2f);
  vec3 want = expectedPosition(cam);
  EXPECT_NEAR(glm::length(camera.position() - want), 0, 1e-3f);
}

TEST_F(OrbitCamTest, WithoutATargetItNeitherTurnsNorMoves) {
  camera.setPosition({1, 2, 3});
  auto& cam = camera.add<OrbitCam_Simple>();
  engine::VirtualInput::get().setDeltaAxis("Mouse X", 1);
  // With a target these five frames would turn it by 250 * 0.1 s = 25 degrees. The yaw still reads
  // 30, so the start angles are taken even without one.
  world.frames(5, 0.02f);
  EXPECT_NEAR(cam.x, 30, 1e-3f);
  EXPECT_NEAR(glm::length(camera.position() - vec3(1, 2, 3)), 0, 1e-5f);
}

TEST_F(OrbitCamTest, FollowsATargetThatMoves) {
  auto& cam = camera.add<OrbitCam_Simple>();
  cam.target = &target;
  world.frame(0.02f);
  target.setPosition({-5, 0, 0});
  // One frame has to be enough: the camera moves with the target at once, without easing towards
  // it.
  world.frame(0.02f);
  EXPECT_NEAR(glm::length(camera.position() - expectedPosition(cam)), 0, 1e-3f);
}

TEST_F(OrbitCamTest, FreezesTheRotationOfItsBodyOnItsFirstFrame) {
  auto& body = camera.add<engine::Rigidbody>();
  body.useGravity = false;
  camera.add<OrbitCam_Simple>().target = &target;
  // Adding the component must not freeze the body yet; that is left to the first frame.
  EXPECT_FALSE(body.freezeRotation());
  world.frame(0.02f);
  EXPECT_TRUE(body.freezeRotation());
}

}  // namespace
