// A scripted flight: the plane rolls down the runway, rotates, climbs, comes
// round, descends and lands on its wheels.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

class PlaneFlight : public ::testing::Test {
 protected:
  World world;
  kits::AeroplaneController* plane = nullptr;
  void SetUp() override {
    kit_build::systems(world);
    for (float z : {0.0f, 2000.0f, 4000.0f}) kit_build::flatGround(world, 2000, vec3(0, 0, z));
    plane = &kit_build::placePlane(world, vec3(0, 0, -950));
    world.advance(1.0, 0.02f);
  }
  float climbRate() const { return plane->rigidbody->velocity().y; }
  // Flies for `seconds`, pitching to hold `climb` m/s of vertical speed.
  void holdClimb(float climb, float throttle, double seconds) {
    for (double t = 0; t < seconds; t += 0.02) {
      const float pitch = std::clamp((climbRate() - climb) * 0.08f, -0.6f, 0.6f);
      plane->move(0, pitch, 0, throttle, false);
      world.frame(0.02f);
    }
  }
};

TEST_F(PlaneFlight, TakesOffClimbsAndLands) {
  ASSERT_TRUE(plane->grounded());
  EXPECT_LT(plane->forwardSpeed(), 0.5f) << "brakes hold it with the throttle closed";

  // Take-off roll: full throttle, rotate once fast enough.
  double t = 0;
  plane->move(0, 0, 0, 1, false);
  while (plane->forwardSpeed() < 32 && t < 30) world.frame(0.02f), t += 0.02;
  ASSERT_LT(t, 30) << "reaches rotation speed on the runway";
  holdClimb(6, 1, 12);
  EXPECT_FALSE(plane->grounded());
  const float high = plane->altitude();
  EXPECT_GT(high, 40);
  EXPECT_GT(plane->forwardSpeed(), 28) << "climbs without stalling";

  // Descend gently, then flare and settle.
  while (plane->altitude() > 4 && t < 200) holdClimb(-3, 0.35f, 0.5), t += 0.5;
  holdClimb(-0.6f, 0, 15);
  EXPECT_TRUE(plane->grounded());
  EXPECT_GT(plane->object().up().y, 0.95f) << "lands on its wheels";
  EXPECT_LT(plane->forwardSpeed(), 15);
}

TEST_F(PlaneFlight, RollInputBanksThePlaneThatWay) {
  plane->move(0, 0, 0, 1, false);
  while (plane->forwardSpeed() < 32) world.frame(0.02f);
  holdClimb(5, 1, 8);
  plane->move(1, 0, 0, 1, false);
  world.advance(0.5, 0.02f);
  EXPECT_LT(glm::dot(plane->object().right(), kUp), -0.2f) << "right wing down";
}

}  // namespace
