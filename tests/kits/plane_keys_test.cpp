// The plane flown with the keyboard only, through the desktop bindings (SDL key
// events, the virtual inputs, AeroplaneUserControl4Axis): keys are all or
// nothing, so the plane must not over-control. Pulled up from the take-off run
// for a short or a long while it climbs no steeper than its nose limit and
// levels out once let go; it holds its height and heading with the keys let
// go, takes a short pitch tap without starting a loop, and turns while a roll
// key is held. A stick asks for a climb as far as it is pulled.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

  // Full throttle (Shift held) down the runway until `speed` m/s.
  void runUpTo(float speed) {
    key(SDL_SCANCODE_LSHIFT, true);
    double t = 0;
    while (plane->forwardSpeed() < speed && t < 30) world.frame(kFrame), t += kFrame;
    ASSERT_LT(t, 30) << "reaches " << speed << " m/s on the runway";
  }

  // The extremes of a stretch of flight.
  struct Watch {
    float steepestNose = 0, highest = 0, slowestAloft = 1e9f, lowestUp = 1, widestBank = 0;
    void operator()(const PlaneKeys& f) {
      steepestNose = std::max(steepestNose, f.noseUp());
      highest = std::max(highest, f.height());
      lowestUp = std::min(lowestUp, f.plane->object().up().y);
      widestBank = std::max(widestBank, std::abs(f.bank()));
      if (!f.plane->grounded()) slowestAloft = std::min(slowestAloft, f.plane->forwardSpeed());
    }
  };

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

// S held from the take-off run at 128 km/h with the throttle open, as a player lifts off.
struct PullUp {
  double hold;    // seconds of S
  float highest;  // metres the plane stays under while S is held and it levels out
};
class PlaneKeysPullUp : public PlaneKeys, public ::testing::WithParamInterface<PullUp> {};

TEST_P(PlaneKeysPullUp, ClimbsWithinTheNoseLimitAndLevelsOut) {
  const PullUp c = GetParam();
  runUpTo(128 / 3.6f);
  Watch watch;
  hold(SDL_SCANCODE_S, c.hold, [&] { watch(*this); });
  fly(6.0, [&] { watch(*this); });  // let go: it levels out
  const float levelled = height();
  float lowest = levelled, highest = levelled;
  fly(10.0, [&] {
    watch(*this);
    lowest = std::min(lowest, height()), highest = std::max(highest, height());
  });
  std::printf("  S %.1f s at 128 km/h: nose at most %.1f deg, %.0f m at most, slowest aloft %.0f km/h, "
              "then %.0f..%.0f m over 10 s from %.0f m\n",
              c.hold, watch.steepestNose, watch.highest, watch.slowestAloft * 3.6f, lowest, highest, levelled);
  EXPECT_FALSE(plane->grounded()) << "lifted off";
  EXPECT_GT(levelled, 3) << "clear of the ground";
  EXPECT_LT(watch.steepestNose, 25) << "no tail stand";
  EXPECT_LT(watch.highest, c.highest);
  EXPECT_GT(watch.slowestAloft, plane->stallSpeed() * 1.05f) << "never near the stall";
  EXPECT_GT(watch.lowestUp, 0.9f) << "wings about level throughout";
  EXPECT_LT(highest - lowest, 8) << "holds its height once let go";
}

INSTANTIATE_TEST_SUITE_P(Holds, PlaneKeysPullUp,
                         ::testing::Values(PullUp{0.8, 20}, PullUp{2.5, 50}, PullUp{5.0, 120}),
                         [](const ::testing::TestParamInfo<PullUp>& p) { return "S" + std::to_string(int(p.param.hold * 10)) + "tenths"; });

// The path's climb angle, degrees.
float pathClimb(const kits::AeroplaneController& plane) {
  const vec3 v = plane.rigidbody->velocity();
  return glm::degrees(std::asin(std::clamp(v.y / std::max(1.0f, glm::length(v)), -1.0f, 1.0f)));
}

TEST_F(PlaneKeys, AWTapInAClimbLevelsItOff) {
  takeOff();
  hold(SDL_SCANCODE_S, 3.0, [] {});
  ASSERT_GT(pathClimb(*plane), 8) << "climbing";
  const float released = height();
  Watch watch;
  hold(SDL_SCANCODE_W, 0.3, [&] { watch(*this); });
  fly(3.0, [&] { watch(*this); });
  const float nose = noseUp(), levelled = height();
  fly(10.0, [&] { watch(*this); });
  std::printf("  W 0.3 s in a climb from %.0f m: %.0f m at most, nose %.1f deg 3 s later, %+.1f m over the next 10 s\n",
              released, watch.highest, nose, height() - levelled);
  EXPECT_LT(watch.highest, released + 30) << "the climb stops";
  EXPECT_LT(nose, 8) << "the nose is down to about level";
  EXPECT_LT(std::abs(height() - levelled), 8) << "and it holds its height";
}

TEST_F(PlaneKeys, AHeldTwoSecondsBanksWithinTheLimitAndKeepsItsHeight) {
  takeOff();
  const float h0 = height(), heading0 = heading();
  Watch watch;
  float lowest = h0;
  hold(SDL_SCANCODE_A, 2.0, [&] { watch(*this), lowest = std::min(lowest, height()); });
  const float held = -bank();
  fly(5.0, [&] { watch(*this), lowest = std::min(lowest, height()); });
  std::printf("  A 2 s: bank %.1f deg (at most %.1f), turned %+.0f deg, lowest %+.1f m\n", held, watch.widestBank,
              heading() - heading0, lowest - h0);
  EXPECT_GT(held, 30) << "banked left";
  EXPECT_LT(watch.widestBank, 50);
  EXPECT_LT(heading() - heading0, -10) << "turned left";
  EXPECT_GT(lowest, h0 - 10);
  EXPECT_LT(std::abs(bank()), 5) << "level again";
  EXPECT_GT(plane->forwardSpeed(), plane->stallSpeed() * 1.1f);
}

// S held with the throttle closed: the plane slows, and the pull-up gives way to a glide
// before the wing stalls.
TEST_F(PlaneKeys, APullUpHeldWithTheThrottleClosedDoesNotStall) {
  takeOff();
  key(SDL_SCANCODE_C, true);
  fly(2.0);
  key(SDL_SCANCODE_C, false);
  ASSERT_LT(plane->throttle, 0.1f);
  Watch watch;
  float steepestWing = 0;
  hold(SDL_SCANCODE_S, 20.0, [&] {
    watch(*this);
    steepestWing = std::max(steepestWing, plane->angleOfAttack());
  });
  std::printf("  S 20 s, throttle closed: slowest %.0f km/h (stall %.0f), angle of attack at most %.1f deg, nose at most %.1f deg\n",
              watch.slowestAloft * 3.6f, plane->stallSpeed() * 3.6f, steepestWing, watch.steepestNose);
  EXPECT_FALSE(plane->grounded());
  EXPECT_GT(watch.slowestAloft, plane->stallSpeed());
  EXPECT_LT(steepestWing, plane->stallAngleOfAttack()) << "the wing never stalls";
  EXPECT_LT(watch.steepestNose, 25);
}

// A long turn with the throttle part open: the plane slows in the bank and its wing must
// lift more; it keeps its height (it used to sink 25 m in 12 s at 43 %).
TEST_F(PlaneKeys, ALongTurnOnAPartOpenThrottleKeepsItsHeight) {
  takeOff();
  key(SDL_SCANCODE_C, true);
  fly(0.95);
  key(SDL_SCANCODE_C, false);
  fly(8.0);
  ASSERT_NEAR(plane->throttle, 0.43f, 0.05f);
  const float h0 = height();
  float lowest = h0, highest = h0;
  hold(SDL_SCANCODE_D, 12.0, [&] { lowest = std::min(lowest, height()), highest = std::max(highest, height()); });
  std::printf("  D 12 s at 43 %% throttle: %+.1f..%+.1f m, %.0f km/h at the end\n", lowest - h0, highest - h0,
              plane->forwardSpeed() * 3.6f);
  EXPECT_GT(lowest, h0 - 8);
  EXPECT_LT(highest, h0 + 8);
  EXPECT_GT(plane->forwardSpeed(), plane->stallSpeed() * 1.1f);
}

// A stick (analogue, as a pad or the on-screen joystick writes it) asks for a climb as
// far as it is pulled back; centred, the plane levels out.
TEST_F(PlaneKeys, AStickPulledHalfWayClimbsAtAboutHalfTheMost) {
  takeOff();
  auto& in = VirtualInput::get();
  in.setAxis("Vertical", -0.5f);
  fly(6.0);
  const float climb = pathClimb(*plane);
  in.setAxis("Vertical", 0);
  fly(5.0);
  const float levelled = height();
  fly(10.0);
  std::printf("  stick half back: climbing %.1f deg; centred, %+.1f m over 10 s\n", climb, height() - levelled);
  EXPECT_NEAR(climb, control->maxClimb / 2, 2.5f);
  EXPECT_LT(std::abs(height() - levelled), 8);
  EXPECT_LT(std::abs(pathClimb(*plane)), 2);
}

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
