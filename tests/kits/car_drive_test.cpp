// A car on flat ground driven through the virtual inputs: how fast it gets,
// how far it takes to stop, which way it turns, and the flags the games use.

#include <gtest/gtest.h>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

class CarDrive : public ::testing::Test {
 protected:
  World world;
  VirtualInput& input = VirtualInput::get();
  kits::CarController* car = nullptr;

  void SetUp() override {
    input.clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    car = &kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
    world.advance(1.0, 0.02f);  // settle on the springs
  }
  void TearDown() override { input.clear(); }
  void seconds(double s) { world.advance(s, 0.02f); }
  vec3 at() const { return car->object().position(); }
};

TEST_F(CarDrive, FullGasForFiveSecondsReachesARoadSpeedStraightAhead) {
  const vec3 start = at();
  input.setAxis("Vertical", 1);
  seconds(5);
  EXPECT_GT(car->speed(), 60);
  EXPECT_LT(car->speed(), 130);
  EXPECT_GT(at().z - start.z, 40);
  EXPECT_NEAR(at().x, start.x, 1.0f);
  EXPECT_GT(car->object().up().y, 0.98f);
}

TEST_F(CarDrive, BrakingFromSpeedStopsWithinAShortDistance) {
  input.setAxis("Vertical", 1);
  seconds(5);
  const float from = car->speed();
  const vec3 brakeAt = at();
  input.setAxis("Vertical", -1);
  double t = 0;
  while (car->speed() > 1 && t < 10) seconds(0.1), t += 0.1;
  const float distance = glm::length(at() - brakeAt);
  EXPECT_LT(car->speed(), 1.0f);
  // v^2 / (2 a) with the brakes' own deceleration, brakeForce over the mass
  // (the engine's holding back is not added on top of the brakes).
  const float v = from / 3.6f;
  const float a = car->brakeForce / car->object().get<Rigidbody>()->mass;
  EXPECT_LT(distance, v * v / (2 * a) * 1.2f + 1);
  EXPECT_GT(distance, v * v / (2 * a) * 0.85f);
}

TEST_F(CarDrive, SteeringTurnsTheWayTheAxisSays) {
  struct Case {
    float axis;
    float sign;  // of the heading change: positive yaw turns right
  };
  for (const Case c : {Case{1, 1}, Case{-1, -1}}) {
    World w;
    kit_build::systems(w);
    kit_build::flatGround(w);
    auto& turning = kit_build::placeCar(w, kit_build::carTree("Car"), vec3(0));
    w.advance(1.0, 0.02f);
    input.setAxis("Vertical", 0.6f);
    input.setAxis("Horizontal", c.axis);
    w.advance(3.0, 0.02f);
    const float heading = signedAngle(kForward, turning.object().forward(), kUp);
    EXPECT_GT(heading * c.sign, 20) << c.axis;
    EXPECT_GT(turning.object().up().y, 0.95f) << "stays on its wheels";
    input.clear();
  }
}

TEST_F(CarDrive, ControlDisabledTakesNoInputAndRollsOut) {
  input.setAxis("Vertical", 1);
  seconds(3);
  const float cruising = car->speed();
  car->controlEnabled = false;
  input.setAxis("Horizontal", 1);
  seconds(2);
  EXPECT_EQ(car->throttle(), 0);
  EXPECT_EQ(car->steering(), 0);
  EXPECT_LT(car->speed(), cruising);
  EXPECT_GT(car->speed(), cruising * 0.6f) << "rolls out rather than brakes";
}

TEST_F(CarDrive, GasControlDrivesLikeAHeldThrottle) {
  car->setGas(true);
  seconds(2);
  EXPECT_GT(car->speed(), 20);
  car->setGas(false);
  EXPECT_GT(car->throttle(), 0.0f);
  seconds(0.1);
  EXPECT_EQ(car->throttle(), 0.0f);
}

TEST_F(CarDrive, ReverseWhenStoppedAndBackwardHeld) {
  input.setAxis("Vertical", -1);
  seconds(3);
  EXPECT_LT(car->speed(), -10);
  EXPECT_GT(car->speed(), -45);
  EXPECT_EQ(car->gear(), 0);
}

TEST(CarOnWater, TheWheelsFindNoGripOnTheWaterLayer) {
  // Water zones (layer 4) are solid boxes a vehicle that drives into the water
  // comes down on; its wheels must not stand on them, or it drives on along the
  // top and the zone never hears of it.
  struct Case {
    int layer;
    bool onWheels;
  };
  for (const Case c : {Case{0, true}, Case{4, false}}) {
    World world;
    kit_build::systems(world);
    kit_build::flatGround(world, 200).layer = c.layer;
    auto& car = kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
    world.advance(1.5, 0.02f);
    int grounded = 0;
    for (size_t i = 0; i < 4; ++i) grounded += car.vehicle()->wheel(i).contact ? 1 : 0;
    EXPECT_EQ(grounded, c.onWheels ? 4 : 0) << "layer " << c.layer;
    // On its springs the root stands about 0.3 m up; on its body (the box's bottom at the root) at 0.
    EXPECT_NEAR(car.object().position().y, c.onWheels ? 0.3f : 0.0f, 0.08f) << "layer " << c.layer;
  }
}

}  // namespace
