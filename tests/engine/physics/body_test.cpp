// Rigid body motion against the documented formulas: force modes, drag,
// gravity switch, kinematic switching, frozen rotation and bad input.

#include <cmath>

#include "engine/core/log.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// Checks rigid body motion by setting up bodies, running a counted number of fixed 0.02 s steps
// and comparing velocity or position with a figure worked out by hand. Most tests start from
// floating(), a ball without gravity or angular drag, so that the speed changes only by what the
// test applies. Others add a floor or further bodies to see pushing, frozen rotation and the
// handling of non-finite numbers. Input takes effect only when steps() runs.
class BodyTest : public PhysicsTest {
 protected:
  Rigidbody& floating(float mass = 2) {
    SceneObject& o = ball("Ball", vec3(0, 10, 0));
    auto& rb = *o.get<Rigidbody>();
    rb.mass = mass;
    rb.useGravity = false;
    rb.angularDrag = 0;
    return rb;
  }
};

TEST_F(BodyTest, ForceModesChangeVelocityByTheirFormulas) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for an input of 4 along x on a 2 kg body over one 0.02 s step
  };
  // The four results are 0.04, 0.08, 2 and 4. Only force and impulse divide by the mass of 2, and
  // only force and acceleration multiply by the step time.
  const Case cases[] = {{ForceMode::force, 4.0f / 2 * 0.02f},
                        {ForceMode::acceleration, 4.0f * 0.02f},
                        {ForceMode::impulse, 4.0f / 2},
                        {ForceMode::velocityChange, 4.0f}};
  for (const Case& c : cases) {
    Rigidbody& rb = floating();
    rb.addForce(vec3(4, 0, 0), c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    steps(1);  // a force lasts one step only
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    // Removed at once, because the next case puts its ball in the same place.
    world.destroyImmediate(rb.object());
  }
}

TEST_F(BodyTest, DragScalesVelocityEveryStep) {
  Rigidbody& rb = floating();
  rb.drag = 5;
  rb.setVelocity(vec3(10, 0, 0));
  steps(10);
  // Each step multiplies the speed by 1 - 5 * 0.02 = 0.9, so ten steps take 10 down to about 3.49.
  EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 - 5 * 0.02f, 10), 1e-3f);
  // The factor would be 1 - 100 * 0.02 = -1, which would reverse the motion; it is held at 0.
  rb.drag = 100;  // more than one step can take: the body stops
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
}

TEST_F(BodyTest, GravityCanBeSwitchedOffAndOn) {
  Rigidbody& rb = floating();
  steps(5);
  EXPECT_FLOAT_EQ(rb.velocity().y, 0);
  rb.useGravity = true;
  steps(5);
  // Five steps are 0.1 s, hence about -0.98. Any pull stored up while gravity was off would make
  // it larger.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.1f, 1e-3f);
}

TEST_F(BodyTest, PosesAreWrittenBackAndTeleportsAreRead) {
  Rigidbody& rb = floating();
  rb.setVelocity(vec3(0, 0, 5));
  steps(50);
  // 50 steps make one second at speed 5.
  EXPECT_NEAR(rb.object().position().z, 5, 1e-3f);
  rb.object().setPosition(vec3(3, 3, 3));
  steps(1);
  EXPECT_NEAR(rb.object().position().x, 3, 1e-4f);
  // A teleport moves the body but keeps its velocity, so the next step adds 5 * 0.02 = 0.1 to the
  // new position.
  EXPECT_NEAR(rb.object().position().z, 3 + 5 * 0.02f, 1e-3f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
  box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  SceneObject& pusher = box("Pusher", vec3(-3, 0.5f, 0), vec3(1, 1, 1));
  auto& prb = pusher.add<Rigidbody>();
  prb.isKinematic = true;
  SceneObject& target = ball("Target", vec3(0, 0.5f, 0));
  steps(10);
  EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body
  for (int i = 0; i < 60; ++i) {
    // Moves 0.1 for each step, so the pusher reaches the ball gradually instead of jumping over
    // it. Sixty moves take it from x = -3 to 3.
    pusher.setPosition(pusher.position() + vec3(0.1f, 0, 0));
    steps(1);
  }
  EXPECT_GT(target.position().x, 2.5f);

  // Switching back to dynamic hands the body to gravity again.
  pusher.setPosition(vec3(0, 5, 5));
  prb.isKinematic = false;
  steps(5);
  // Five steps of free fall give about -0.98, well past the limit.
  EXPECT_LT(prb.velocity().y, -0.5f);
  prb.isKinematic = true;
  steps(1);
  // Turning kinematic drops the falling speed, and the steps that follow confirm that no drift
  // remains.
  EXPECT_EQ(prb.velocity(), vec3(0));
  const float y = pusher.position().y;
  steps(10);
  EXPECT_FLOAT_EQ(pusher.position().y, y);
}

TEST_F(BodyTest, MovePositionCarriesAKinematicBodyAndItsObject) {
  SceneObject& o = box("Lift", vec3(0, 0, 0), vec3(1, 1, 1));
  auto& rb = o.add<Rigidbody>();
  rb.isKinematic = true;
  steps(1);
  // The move is only requested here; the object's own position follows in the next step.
  rb.movePosition(vec3(0, 2, 0));
  steps(1);
  EXPECT_NEAR(o.position().y, 2, 1e-5f);
}

TEST_F(BodyTest, FrozenRotationKeepsOrientation) {
  box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  SceneObject& o = box("Crate", vec3(0, 2, 0), vec3(1, 1, 1));
  auto& rb = o.add<Rigidbody>();
  rb.setFreezeRotation(true);
  // Applied half a unit above the crate's centre, so without the freeze it would spin the crate as
  // well as push it.
  rb.addForceAtPosition(vec3(50, 0, 0), vec3(0, 2.5f, 0), ForceMode::impulse);
  steps(30);
  EXPECT_LT(angleBetween(o.rotation(), quat(1, 0, 0, 0)), 0.01f);
  EXPECT_GT(o.position().x, 1);
}

TEST_F(BodyTest, NonFiniteInputIsRefusedAndNothingSpreads) {
  box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  Rigidbody& a = *ball("A", vec3(0, 0.5f, 0)).get<Rigidbody>();
  // The balls have a radius of 0.5 and stand 0.9 apart, so they overlap. A bad value in A could
  // reach B through that contact.
  Rigidbody& b = *ball("B", vec3(0.9f, 0.5f, 0)).get<Rigidbody>();
  log::Capture capture;
  const float nan = std::nanf("");
  a.addForce(vec3(nan, 0, 0));
  a.addForce(vec3(0, INFINITY, 0), ForceMode::impulse);
  a.setVelocity(vec3(nan));
  a.addTorque(vec3(nan));
  steps(20);
  // Also tries the way in through the object's transform, not just through the body's own methods.
  a.object().setPosition(vec3(nan, 0, 0));
  steps(5);
  EXPECT_TRUE(capture.hasError());
  for (Rigidbody* rb : {&a, &b}) {
    EXPECT_FALSE(glm::any(glm::isnan(rb->object().position())) || glm::any(glm::isinf(rb->object().position())));
    EXPECT_FALSE(glm::any(glm::isnan(rb->velocity())) || glm::any(glm::isinf(rb->velocity())));
  }
  EXPECT_NEAR(a.object().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, BadMassFallsBackToOneKilogram) {
  log::Capture capture;
  Rigidbody& rb = floating(-3);
  rb.addForce(vec3(1, 0, 0), ForceMode::impulse);
  steps(1);
  EXPECT_TRUE(capture.contains("mass must be above 0"));
  // An impulse of 1 on a mass of 1 gives speed 1; a mass of -3 taken as it is would give about
  // -0.33.
  EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
}

}  // namespace
}  // namespace physics_test
