// Turning the aim by keys: a key starts slowly and builds up while held, the
// same at every frame rate; sticks and autopilots turn at their push at once.

#include <gtest/gtest.h>

#include <cmath>

#include "game/common/look/key_turn_ramp.hpp"

namespace {

using common::KeyTurnRamp;

constexpr float kFull = 110;  // degrees a second

// Holds a key-like push for `seconds` in steps of `dt` (the last step cut
// short), as a frame or a physics step would, and returns the degrees turned.
float hold(KeyTurnRamp& ramp, float value, float seconds, float dt) {
  float turned = 0;
  float left = seconds;
  while (left > 1e-6f) {
    const float step = std::min(dt, left);
    turned += ramp.turn(value, true, kFull, step);
    left -= step;
  }
  return turned;
}

TEST(KeyTurnRamp, ATapNudgesAndAHoldSwingsRound) {
  struct Case {
    float held;     // seconds
    float degrees;  // turned at a full rate of 110
  } cases[] = {
      {0.05f, 1.375f},   // one frame at 20 fps: a quarter of the rate
      {0.1f, 2.75f},     // a quick tap
      {0.25f, 6.875f},   // the end of the slow part
      {0.4f, 13.6518f},  // rising: 0.1 + 0.75 * 0.15^2 / 0.7 seconds at the full rate
      {0.6f, 30.9375f},  // full rate from here on
      {1.0f, 74.9375f},
      {2.0f, 184.9375f},  // half a turn in about two seconds
  };
  for (const Case& c : cases) {
    KeyTurnRamp ramp;
    EXPECT_NEAR(hold(ramp, 1, c.held, 1.0f / 60), c.degrees, 1e-2) << c.held << " s";
    KeyTurnRamp left;
    EXPECT_NEAR(hold(left, -1, c.held, 1.0f / 60), -c.degrees, 1e-2) << c.held << " s to the left";
  }
}

TEST(KeyTurnRamp, TheRateRisesFromAQuarterToFullWithoutAJump) {
  KeyTurnRamp ramp;
  const float dt = 1.0f / 240;
  float last = ramp.turn(1, true, kFull, dt) / dt;
  EXPECT_NEAR(last, kFull * KeyTurnRamp::kSlowShare, 1e-2) << "a quarter of the rate at first";
  for (int i = 1; i < 240; ++i) {
    const float rate = ramp.turn(1, true, kFull, dt) / dt;
    EXPECT_GE(rate, last - 1e-2f) << "never slows while held, at " << ramp.heldFor() << " s";
    EXPECT_LT(rate - last, 2.0f) << "no step in the rate, at " << ramp.heldFor() << " s";
    last = rate;
  }
  EXPECT_NEAR(last, kFull, 1e-2) << "full rate after a second";
}

// A tap or a hold of the same length turns the same whether it is seen in
// frames of 20, 30, 60 or 144 a second or in 50 Hz physics steps.
TEST(KeyTurnRamp, ATapOfTheSameLengthTurnsTheSameAtEveryFrameRate) {
  const float steps[] = {1.0f / 20, 1.0f / 30, 1.0f / 50, 1.0f / 60, 1.0f / 144};
  const float taps[] = {0.1f, 0.2f, 0.3f, 0.5f, 0.8f, 1.5f};
  for (float tap : taps) {
    const float expected = KeyTurnRamp::fullRateSeconds(tap) * kFull;
    for (float dt : steps) {
      KeyTurnRamp ramp;
      EXPECT_NEAR(hold(ramp, 1, tap, dt), expected, 1e-2) << tap << " s tap in steps of " << dt << " s";
    }
  }
}

TEST(KeyTurnRamp, LettingGoOrTurningBackStartsSlowAgain) {
  KeyTurnRamp ramp;
  hold(ramp, 1, 1, 1.0f / 60);
  const float dt = 1.0f / 60;
  EXPECT_NEAR(ramp.turn(1, true, kFull, dt), kFull * dt, 1e-3) << "held a second: full rate";
  EXPECT_NEAR(ramp.turn(-1, true, kFull, dt), -kFull * KeyTurnRamp::kSlowShare * dt, 1e-3)
      << "the other way starts from the slow rate";
  hold(ramp, -1, 1, dt);
  EXPECT_EQ(ramp.turn(0, true, kFull, dt), 0) << "let go";
  EXPECT_NEAR(ramp.turn(-1, true, kFull, dt), -kFull * KeyTurnRamp::kSlowShare * dt, 1e-3)
      << "pressed again: slow again";
  ramp.reset();
  EXPECT_NEAR(ramp.turn(-1, true, kFull, dt), -kFull * KeyTurnRamp::kSlowShare * dt, 1e-3) << "after a reset";
}

TEST(KeyTurnRamp, AnAnaloguePushTurnsAtItsShareOfTheFullRateAtOnce) {
  struct Case {
    float push, degreesPerSecond;
  } cases[] = {{1, kFull}, {-0.5f, -kFull / 2}, {0.2f, kFull * 0.2f}, {3, kFull}, {-3, -kFull}};
  for (const Case& c : cases) {
    KeyTurnRamp ramp;
    EXPECT_NEAR(ramp.turn(c.push, false, kFull, 0.1f), c.degreesPerSecond * 0.1f, 1e-3) << c.push;
    EXPECT_NEAR(ramp.turn(c.push, false, kFull, 0.1f), c.degreesPerSecond * 0.1f, 1e-3) << c.push << ", still";
  }
  // A stick taking over from a held key turns at its push, and the key starts slowly after it.
  KeyTurnRamp ramp;
  hold(ramp, 1, 1, 0.02f);
  EXPECT_NEAR(ramp.turn(0.5f, false, kFull, 0.1f), kFull * 0.05f, 1e-3);
  EXPECT_NEAR(ramp.turn(1, true, kFull, 0.1f), kFull * KeyTurnRamp::kSlowShare * 0.1f, 1e-3);
}

TEST(KeyTurnRamp, APartKeyPushRampsAtItsShare) {
  // The look keys I J K L write 0.65 of a stick.
  KeyTurnRamp ramp;
  EXPECT_NEAR(hold(ramp, 0.65f, 1, 1.0f / 60), 0.65f * 74.9375f, 1e-2);
}

}  // namespace
