// The car's chase camera on a real car backing up on flat ground: it stays
// behind the car while the player lines up in reverse, and only a sustained
// fast reverse turns it round to look where the car goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/virtual_input.hpp"
#include "kits/car/car_camera.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

class CarCameraReverse : public ::testing::Test {
 protected:
  World world;
  VirtualInput& input = VirtualInput::get();
  kits::CarController* car = nullptr;
  kits::CarCamera* camera = nullptr;

  void SetUp() override {
    input.clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    car = &kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
    auto& rig = world.create("Rig");
    camera = &rig.add<kits::CarCamera>();
    camera->target = &car->object();
    camera->distance = 12;
    camera->height = 4.5f;
    world.advance(1.0, 0.02f);  // settle on the springs, the camera behind
  }
  void TearDown() override { input.clear(); }

  // Metres the rig stands ahead of the car along the car's heading (negative: behind).
  float cameraAhead() const {
    return glm::dot(camera->object().position() - car->object().position(), car->object().forward());
  }
  // Runs `s` seconds and returns the furthest ahead the camera came meanwhile.
  float run(double s) {
    float most = -1e9f;
    for (double t = 0; t < s; t += 0.02) {
      world.advance(0.02, 0.02f);
      most = std::max(most, cameraAhead());
    }
    return most;
  }
};

TEST_F(CarCameraReverse, BackingUpSlowlyKeepsTheCameraBehindTheCar) {
  // Taps of reverse, as a player lines up on a pad: the car backs up at walking
  // to jogging pace and the picture never turns round.
  for (int tap = 0; tap < 4; ++tap) {
    input.setAxis("Vertical", -1);
    EXPECT_LT(run(0.8), -8) << "tap " << tap;
    input.setAxis("Vertical", 0);
    EXPECT_LT(run(0.5), -8) << "tap " << tap;
  }
  EXPECT_LT(car->object().position().z, -1);  // it did back up
  EXPECT_FALSE(camera->swungRound());
}

TEST_F(CarCameraReverse, ASustainedFastReverseSwingsRoundAndComesBackWhenItSlows) {
  input.setAxis("Vertical", -1);
  float slowest = 0;
  double held = 0;
  while (!camera->swungRound() && held < 10) {
    world.advance(0.02, 0.02f);
    held += 0.02;
    slowest = std::min(slowest, car->speed());
  }
  ASSERT_TRUE(camera->swungRound()) << "reversed at " << slowest << " km/h for 10 s";
  EXPECT_LT(car->speed(), -camera->reverseSwingSpeed);
  EXPECT_GT(held, camera->reverseSwingDelay);  // not before the reverse was sustained
  run(2);
  EXPECT_GT(cameraAhead(), 8);  // looking back along the reverse
  input.setAxis("Vertical", 0);
  input.press("Handbrake");
  run(3);
  EXPECT_FALSE(camera->swungRound());
  EXPECT_LT(cameraAhead(), -8);
}

}  // namespace
