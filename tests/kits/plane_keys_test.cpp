// The plane flown with the keyboard only, through the desktop bindings (SDL key
// events, the virtual inputs, AeroplaneUserControl4Axis): keys are all or
// nothing, so the plane must not over-control. It takes off, holds its height
// and heading with the keys let go, takes a short pitch tap without starting a
// loop, and turns while a roll key is held.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/sdl_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

class PlaneKeys : public ::testing::Test {
 protected:
  World world;
  SdlInput* keyboard = nullptr;
  kits::AeroplaneController* plane = nullptr;
  kits::AeroplaneUserControl4Axis* control = nullptr;

  void SetUp() override {
    VirtualInput::get().clear();
    kit_build::systems(world);
    auto device = std::make_unique<SdlInput>();
    keyboard = device.get();
    InputSystem::of(world).attach(std::move(device));
    for (float z : {0.0f, 2000.0f, 4000.0f}) kit_build::flatGround(world, 2000, vec3(0, 0, z));
    plane = &kit_build::placePlane(world, vec3(0, 0, -950));
    control = &plane->object().add<kits::AeroplaneUserControl4Axis>();
    world.advance(1.0, kFrame);
  }
  void TearDown() override { VirtualInput::get().clear(); }

  void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    keyboard->handle(e);
  }
  // Holds `code` for `seconds`, calling `each` every frame.
  template <class Each>
  void hold(SDL_Scancode code, double seconds, Each each) {
    key(code, true);
    for (double t = 0; t < seconds; t += kFrame) world.frame(kFrame), each();
    key(code, false);
  }
  template <class Each>
  void fly(double seconds, Each each) {
    for (double t = 0; t < seconds; t += kFrame) world.frame(kFrame), each();
  }
  void fly(double seconds) {
    fly(seconds, [] {});
  }

  float height() const { return plane->object().position().y; }
  float heading() const {
    const vec3 f = plane->object().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  float bank() const { return -glm::degrees(std::asin(std::clamp(plane->object().right().y, -1.0f, 1.0f))); }
  float noseUp() const { return glm::degrees(std::asin(std::clamp(plane->object().forward().y, -1.0f, 1.0f))); }

  // Full throttle (Shift), the take-off run, pull up (S) to about 80 m, then let go.
  void takeOff() {
    key(SDL_SCANCODE_LSHIFT, true);
    fly(2.0);
    ASSERT_GT(plane->throttle, 0.9f);
    key(SDL_SCANCODE_LSHIFT, false);
    double t = 0;
    while (plane->forwardSpeed() < 32 && t < 30) world.frame(kFrame), t += kFrame;
    ASSERT_LT(t, 30) << "reaches rotation speed on the runway";
    key(SDL_SCANCODE_S, true);
    while (height() < 80 && t < 60) world.frame(kFrame), t += kFrame;
    key(SDL_SCANCODE_S, false);
    ASSERT_FALSE(plane->grounded());
    ASSERT_GT(height(), 80) << "climbs away with the key held";
    fly(6.0);  // levels out with the keys let go
  }
};

TEST_F(PlaneKeys, LetGoItHoldsHeightAndHeading) {
  takeOff();
  const float h0 = height(), heading0 = heading();
  float lowest = h0, highest = h0, widest = 0;
  fly(20.0, [&] {
    lowest = std::min(lowest, height());
    highest = std::max(highest, height());
    widest = std::max(widest, std::abs(bank()));
  });
  std::printf("  keys let go for 20 s: height %.0f..%.0f m from %.0f, heading %+.1f deg, bank up to %.1f deg\n", lowest,
              highest, h0, heading() - heading0, widest);
  EXPECT_GT(lowest, h0 - 15);
  EXPECT_LT(highest, h0 + 15);
  EXPECT_NEAR(heading(), heading0, 5);
  EXPECT_LT(widest, 5);
  EXPECT_GT(plane->forwardSpeed(), 30) << "flying, not stalling";
}

TEST_F(PlaneKeys, APitchTapNudgesTheNoseAndLevelsOut) {
  takeOff();
  struct Case {
    SDL_Scancode key;
    const char* what;
    float sign;  // of the height change
  };
  for (const Case c : {Case{SDL_SCANCODE_S, "pull", 1}, Case{SDL_SCANCODE_W, "push", -1}}) {
    const float h0 = height();
    float steepest = 0, lowestUp = 1;
    auto watch = [&] {
      steepest = std::max(steepest, std::abs(noseUp()));
      lowestUp = std::min(lowestUp, plane->object().up().y);
    };
    hold(c.key, 0.35, watch);
    fly(8.0, watch);
    const float moved = (height() - h0) * c.sign;
    std::printf("  0.35 s %s tap: nose at most %.1f deg, height %+.1f m after 8 s, then climbing %.1f deg\n", c.what,
                steepest, height() - h0, control->targetClimb());
    EXPECT_LT(steepest, 20) << c.what << ": a nudge, not a loop";
    EXPECT_GT(lowestUp, 0.8f) << c.what << ": never near inverted";
    EXPECT_GT(moved, 0.5f) << c.what << ": the tap does move it";
    EXPECT_LT(moved, 25) << c.what;
    EXPECT_LT(std::abs(plane->rigidbody->velocity().y), 1.5f) << c.what << ": level again";
  }
}

TEST_F(PlaneKeys, ARollKeyHeldTurnsAndLetGoLevelsOut) {
  takeOff();
  // A tap banks a little and comes back level.
  const float heading0 = heading();
  float widest = 0;
  hold(SDL_SCANCODE_D, 0.3, [&] { widest = std::max(widest, bank()); });
  fly(4.0, [&] { widest = std::max(widest, bank()); });
  std::printf("  0.3 s roll tap: bank at most %.1f deg, heading %+.1f deg\n", widest, heading() - heading0);
  EXPECT_GT(widest, 2);
  EXPECT_LT(widest, 20);
  EXPECT_LT(std::abs(bank()), 3) << "levelled out";

  // Held: a steady banked turn that keeps its height; let go, it flies straight on.
  struct Case {
    SDL_Scancode key;
    float sign;  // of the turn, right positive
  };
  for (const Case c : {Case{SDL_SCANCODE_D, 1}, Case{SDL_SCANCODE_A, -1}}) {
    const float h0 = height();
    const vec3 f0 = plane->object().forward();
    float lowest = h0;
    hold(c.key, 8.0, [&] { lowest = std::min(lowest, height()); });
    const float held = bank() * c.sign;
    fly(5.0, [&] { lowest = std::min(lowest, height()); });
    const float turned = signedAngle(glm::normalize(vec3(f0.x, 0, f0.z)), glm::normalize(vec3(plane->object().forward().x, 0,
                                                                                                 plane->object().forward().z)),
                                     kUp) * c.sign;
    std::printf("  roll key held 8 s (%s): bank %.1f deg, turned %.0f deg, lowest %+.1f m\n", c.sign > 0 ? "right" : "left",
                held, turned, lowest - h0);
    EXPECT_GT(held, 25) << "banked over while held";
    EXPECT_GT(turned, 60) << "turns the way it banks";
    EXPECT_LT(turned, 200);
    EXPECT_GT(lowest, h0 - 30) << "keeps its height in the turn";
    EXPECT_LT(std::abs(bank()), 5) << "level again once let go";
  }
}

}  // namespace
