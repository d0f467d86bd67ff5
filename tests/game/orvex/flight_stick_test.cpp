// The Orvex plane's stick, throttle and ground probe, one physics step at a
// time: what each stick position does at each speed on the ground and in the
// air, the pitch and bank limits, the throttle's push, and a plane that is not
// the player.

#include <cmath>
#include <ostream>
#include <string>

#include "engine/data/registry.hpp"
#include "tests/game/orvex/flight_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace orvex_test {
namespace {

// One row of the table: stick, speed and starting angles, then what one step should leave. Roll is
// the root's and bank the child body's; pitch, roll and bank are absolute results, only yaw is a
// difference.
struct StickCase {
  std::string name;
  float h, v;
  float speed;
  bool grounded;
  float pitch0, roll0, bank0;  // root pitch and roll, body bank before the step
  float yaw, pitch, roll, bank;  // after one step (yaw as a change)
  // gtest prints a failing parameter through this, so the report shows the row's name instead of
  // raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const StickCase& c) { return os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class OrvexFlightStick : public OrvexFlightTest, public ::testing::WithParamInterface<StickCase> {};

// Tilt-back factor of one step: 0.02 s x 5.
constexpr float kBack = 0.1f;

// Rows fill the fields by position. 0.5 is the idle value for an axis not under test: too small to
// steer, too far from centre to level. A stick at 0 levels by a tenth, so a bank of -10 becomes
// -9. The nose limit is tested before the turn: at -50 it stays, but from -49.5 it still takes a
// whole degree to -50.5.
const StickCase kStickCases[] = {
    {"RightYawsOneBanksFiveAndLevelsTheRoll", 1, 0.5f, 10, false, 0, 8, 0, 1, 0, 0, -5},
    {"LeftYawsBackBanksTheOtherWay", -1, 0.5f, 10, false, 0, 8, 0, -1, 0, 0, 5},
    {"OnTheGroundATurnYawsButDoesNotBank", 1, 0.5f, 10, true, 0, 0, -10, 1, 0, 0, -10},
    {"ATurnStickOfPointEightDoesNothing", 0.8f, 0.5f, 10, false, 0, 8, -10, 0, 0, 8, -10},
    {"ACentredStickLevelsTheBody", 0, 0.5f, 10, false, 0, 8, -10, 0, 0, 8, -10 * (1 - kBack)},
    {"BelowPointThreeTheTurnStickIsIgnoredAndTheBodyLevels", 1, 0.5f, 0.2f, false, 0, 8, -10, 0, 0, 8 * (1 - kBack),
     -10 * (1 - kBack)},
    {"ForwardNosesDownOneAndLevelsTheRoll", 0.5f, 1, 10, false, 10, 8, 0, 0, 11, 0, 0},
    {"BackNosesUpOne", 0.5f, -1, 10, false, 10, 0, 0, 0, 9, 0, 0},
    {"APitchStickOfPointEightDoesNothing", 0.5f, -0.8f, 10, false, 10, 8, 0, 0, 10, 8, 0},
    {"ACentredPitchStickLevelsPitchAndRoll", 0.5f, 0, 10, false, 10, 8, 0, 0, 10 * (1 - kBack), 8 * (1 - kBack), 0},
    {"BelowThreeThePitchStickIsIgnoredAndTheRootLevels", 0.5f, 1, 2, false, 10, 8, 0, 0, 10 * (1 - kBack),
     8 * (1 - kBack), 0},
    {"TheNoseStopsFiftyDegreesDown", 0.5f, 1, 10, false, 50, 0, 0, 0, 50, 0, 0},
    {"TheNoseStopsFiftyDegreesUp", 0.5f, -1, 10, false, -50, 0, 0, 0, -50, 0, 0},
    {"JustShortOfTheLimitTheNoseStillMoves", 0.5f, -1, 10, false, -49.5f, 0, 0, 0, -50.5f, 0, 0},
};

TEST_P(OrvexFlightStick, OneStep) {
  const StickCase& c = GetParam();
  // Throttle 0.05 holds the plane in the air: no gravity, no glide.
  place(c.grounded ? kGroundedHeight : kFlyingHeight, c.speed, 0.05f);
  stick(0, 0);
  frame();  // the probe and the speed gates see the plane
  ASSERT_EQ(controller.isGrounded, c.grounded);
  // The pose is set after the settling frame, whose centred stick would already have levelled
  // these angles by a tenth. Yaw starts at 20, so a right turn reads 21 and a left one 19.
  plane.setEulerAngles(vec3(c.pitch0, 20, c.roll0));
  body.setLocalEulerAngles(vec3(0, 0, c.bank0));
  rb.setVelocity(vec3(0, 0, c.speed));
  stick(c.h, c.v);
  frame();
  const vec3 e = plane.eulerAngles();
  EXPECT_NEAR(signedAngle(e.y) - 20, c.yaw, 1e-3);
  EXPECT_NEAR(signedAngle(e.x), c.pitch, 1e-3);
  EXPECT_NEAR(signedAngle(e.z), c.roll, 1e-3);
  EXPECT_NEAR(signedAngle(body.localEulerAngles().z), c.bank, 1e-3);
  EXPECT_FALSE(rb.useGravity);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvexFlightStick, ::testing::ValuesIn(kStickCases), testing_support::ByName());

TEST_F(OrvexFlightTest, AHeldTurnBanksTheBodyByFiveUpToThirtyDegrees) {
  place(kFlyingHeight, 10, 0.05f);
  frame();
  stick(1, 0.5f);
  // Five degrees a frame reach the limit on the sixth; the two repeats show that a stick still
  // held adds nothing.
  const float expected[] = {-5, -10, -15, -20, -25, -30, -30, -30};
  for (float bank : expected) {
    frame();
    EXPECT_NEAR(signedAngle(body.localEulerAngles().z), bank, 1e-3);
  }
  stick(-1, 0.5f);
  // From -30 to 30 is 60 degrees, so twelve frames are the fewest that get there; eleven would end
  // at 25.
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_NEAR(signedAngle(body.localEulerAngles().z), 30, 1e-3);
}

TEST_F(OrvexFlightTest, ClampAngleSignsReadBackAngles) {
  // Only angles above 270 lose 360: 310 gives -50 and 271 gives -89, while 270 stays. The
  // fixture's signedAngle folds above 180 instead, so the two differ between 180 and 270.
  struct Case {
    float angle, clamped;
  } cases[] = {{350, -10}, {10, 10}, {-10, 10}, {310, -50}, {270, 270}, {271, -89}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(orvex::Orvex_PlaneController::ClampAngle(c.angle), c.clamped) << c.angle;
}

TEST_F(OrvexFlightTest, ThrottleAndGravityFollowTheThrottleAndTheGround) {
  // The gain is 0.2 m/s times the throttle: 0.05 gives 0.01. In the air 0.05 is enough to keep
  // gravity off, 0.04 is not.
  struct Case {
    const char* what;
    bool grounded;
    float throttle;
    bool gravity;
    float speedGain;  // along the nose, one step
  } cases[] = {
      {"full throttle adds 0.2 m/s a step", true, 1, false, 0.2f},
      {"half throttle adds half", true, 0.5f, false, 0.1f},
      {"no throttle on the ground: no gravity, no push", true, 0, false, 0},
      {"0.05 in the air holds", false, 0.05f, false, 0.01f},
      {"0.04 in the air falls", false, 0.04f, true, 0.008f},
  };
  for (const Case& c : cases) {
    place(c.grounded ? kGroundedHeight : kFlyingHeight, 10, c.throttle);
    stick(0.5f, 0.5f);
    // One plane serves all the cases, so this frame lets the probe notice the new height. The
    // speed is then reset, leaving a single step's push to measure.
    frame();
    rb.setVelocity(vec3(0, 0, 10));
    frame();
    EXPECT_EQ(rb.useGravity, c.gravity) << c.what;
    EXPECT_NEAR(rb.velocity().z - 10, c.speedGain, 1e-4) << c.what;
  }
}

TEST_F(OrvexFlightTest, GlidingTheNoseDropsOneDegreeAFrameToFiftyAndTheFallIsSoftened) {
  place(kFlyingHeight, 20, 0);
  stick(0.5f, 0.5f);  // a stick that neither turns nor levels
  frame();            // the probe finds nothing below: the glide begins
  ASSERT_NEAR(signedAngle(plane.eulerAngles().x), 1, 1e-3);
  const float sink = rb.velocity().y;
  // The first frame has already dropped the nose to 1, so frame i shows i + 1: 2 after the first,
  // 50 from the 49th on.
  for (int i = 1; i <= 60; ++i) {
    world.frame(1.0 / 60);
    EXPECT_NEAR(signedAngle(plane.eulerAngles().x), std::min<float>(i + 1, 50), 1e-3) << "frame " << i;
  }
  EXPECT_TRUE(rb.useGravity);
  // One second of gravity less 60 pushes of one mass each over a 0.02 s step.
  EXPECT_NEAR(rb.velocity().y - sink, -9.81f + 60 * 0.02f, 0.05f);
}

TEST_F(OrvexFlightTest, APlaneThatIsNotThePlayerTakesNoStickAndLevels) {
  orvex::Orvex_GameManager& game = manager();
  engine::SceneObject& jeep = world.create("Jeep1");
  place(kFlyingHeight, 10, 0.05f);
  frame();
  plane.setEulerAngles(vec3(10, 20, 0));
  body.setLocalEulerAngles(vec3(0, 0, -10));
  stick(1, 1);

  // The stick stays hard over, but the controller's axes read 0, so the plane levels like one with
  // a centred stick: pitch 10 to 9, bank -10 to -9, yaw unchanged.
  game.player = &jeep;
  frame();
  EXPECT_NEAR(signedAngle(plane.eulerAngles().y), 20, 1e-3);
  EXPECT_NEAR(signedAngle(plane.eulerAngles().x), 10 * (1 - kBack), 1e-3);
  EXPECT_NEAR(signedAngle(body.localEulerAngles().z), -10 * (1 - kBack), 1e-3);
  EXPECT_EQ(controller.h, 0);
  EXPECT_EQ(controller.v, 0);

  // Handing the plane back needs no new input: the stick still held turns it from 20 to 21 on the
  // next frame.
  game.player = &plane;
  frame();
  EXPECT_NEAR(signedAngle(plane.eulerAngles().y), 21, 1e-3);
  EXPECT_EQ(controller.h, 1);
}

TEST_F(OrvexFlightTest, EnginePitchFollowsSpeedUnclamped) {
  sound.minPitch = 1;
  sound.maxPitch = 2;
  sound.minVelocity = 10;
  sound.maxVelocity = 30;
  struct Case {
    float speed, pitch;
  } cases[] = {{10, 1}, {20, 1.5f}, {30, 2}, {0, 0.5f}, {50, 3}};
  // Pitch runs on a straight line through (10, 1) and (30, 2) and past both ends: at 50 m/s it is
  // 1 + 40 / 20 = 3, at rest 0.5.
  for (const Case& c : cases) {
    // On the ground with no throttle, neither gravity nor push alters the speed set below.
    place(kGroundedHeight, 0, 0);
    frame();
    rb.setVelocity(vec3(0, 0, c.speed));
    frame();
    EXPECT_NEAR(engineSound.pitch, c.pitch, 1e-4) << c.speed;
  }
}

TEST_F(OrvexFlightTest, AnEngineNoteWithOneSpeedIsRefusedAndLeavesThePitchAlone) {
  const engine::TypeInfo* type = engine::Registry::get().find("Orvex_PlaneSound");
  ASSERT_NE(type, nullptr);
  sound.minVelocity = sound.maxVelocity = 10;
  sound.minPitch = 1;
  sound.maxPitch = 2;
  // An empty string from check means the settings are accepted. Equal speeds leave no range to
  // spread the pitch over.
  EXPECT_NE(type->check(sound), "");
  engineSound.pitch = 1.25f;
  place(kGroundedHeight, 20, 0);
  frame();
  EXPECT_FLOAT_EQ(engineSound.pitch, 1.25f);
  sound.maxVelocity = 30;
  EXPECT_EQ(type->check(sound), "");
}

}  // namespace
}  // namespace orvex_test
