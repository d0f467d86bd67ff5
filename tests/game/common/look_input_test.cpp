// The aim rig's input mapping: the joysticks' radial dead zone, the direction
// buttons, the d-pad's once-per-push press flags, and the names it reads.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/common/look/input_control.hpp"

namespace {

// Writes virtual axes and buttons by name, runs world frames and checks the fields the input
// mapping derives from them. The fixture puts one game's mapping on a rig and reads it through the
// shared base type. Stick tests run 40 frames so the smoothed axes can settle, while button and
// d-pad tests count single frames, because a press flag lasts for one. The last two tests need no
// world: they check the names and the registered fields.
constexpr float kDt = 1.0f / 60.0f;

class LookInputTest : public ::testing::Test {
 protected:
  LookInputTest() { engine::InputSystem::of(world); }
  // The virtual input is one shared instance, so a button or axis left on would carry over into
  // the next test.
  ~LookInputTest() override { in.clear(); }

  engine::World world;
  engine::VirtualInput& in = engine::VirtualInput::get();
  // Created through world, which has to be declared before it.
  common::InputControl& mapping = world.create("Rig").add<orvex::Orvex_InputControl>();
};

TEST_F(LookInputTest, JoysticksGoThroughTheRadialDeadZone) {
  struct Case {
    float deflection;  // along one axis
    float expected;
  };
  const Case cases[] = {{0.2f, 0}, {0.25f, 0}, {0.7f, 0.6f}, {1, 1}, {-0.7f, -0.6f}};
  for (const Case& c : cases) {
    in.setAxis("Joystick Move X", c.deflection);
    in.setAxis("Joystick Look Y", c.deflection);
    world.frames(40, kDt);  // the smoothed axes settle
    EXPECT_NEAR(mapping.moveInput.x, c.expected, 1e-5f) << c.deflection;
    EXPECT_NEAR(mapping.moveX, c.expected, 1e-5f) << c.deflection;
    EXPECT_NEAR(mapping.lookInput.y, c.expected, 1e-5f) << c.deflection;
    EXPECT_FLOAT_EQ(mapping.moveInput.y, 0);
  }
}

// Each axis is at about 0.495, and together they have length 0.7, which maps to 0.6 as on a single
// axis. A dead zone applied to each axis alone would give about 0.327 twice, a length of only
// 0.46.
TEST_F(LookInputTest, ADiagonalStickKeepsItsDirection) {
  in.setAxis("Joystick Move X", 0.7f * std::sqrt(0.5f));
  in.setAxis("Joystick Move Y", 0.7f * std::sqrt(0.5f));
  world.frames(40, kDt);
  EXPECT_NEAR(glm::length(mapping.moveInput), 0.6f, 1e-5f);
  EXPECT_NEAR(mapping.moveInput.x, mapping.moveInput.y, 1e-6f);
}

TEST_F(LookInputTest, TheLookStickTurnsBySquareOfItsDeflectionPerSixtiethOfASecond) {
  in.setAxis("Joystick Look X", 1);
  in.setDeltaAxis("Mouse X", 0.3f);
  world.frames(40, kDt);
  // 0.3 from the mouse plus 1 × |1| × (1/60 × 60) from the stick.
  EXPECT_NEAR(mapping.lookX, 1.3f, 1e-4f);
}

// Each direction adds its own +1 or -1, so a pair sums to 0. Left with Forward gives -1 and 1: the
// diagonal is not scaled to length 1.
TEST_F(LookInputTest, OpposingDirectionButtonsCancel) {
  struct Case {
    const char* held[2];
    float x, y;
  };
  const Case cases[] = {
      {{"Left", nullptr}, -1, 0},   {{"Right", nullptr}, 1, 0},   {{"Left", "Right"}, 0, 0},
      {{"Forward", nullptr}, 0, 1}, {{"Back", nullptr}, 0, -1},   {{"Forward", "Back"}, 0, 0},
      {{"Left", "Forward"}, -1, 1},
  };
  for (const Case& c : cases) {
    for (const char* b : c.held)
      if (b) in.press(b);
    world.frame(kDt);
    EXPECT_FLOAT_EQ(mapping.moveXButton, c.x) << c.held[0];
    EXPECT_FLOAT_EQ(mapping.moveYButton, c.y) << c.held[0];
    // The joystick is at rest, so the combined value must equal the button's share.
    EXPECT_FLOAT_EQ(mapping.moveX, c.x) << c.held[0];
    for (const char* b : c.held)
      if (b) in.release(b);
    // A frame with nothing held, so the next case does not start from this one's buttons.
    world.frame(kDt);
  }
}

// The steps run on one mapping and depend on each other. The third jumps from 1 to -1 without a
// frame at 0, so the left's press must not wait for the d-pad to return to the centre. The last
// one only counts as a new push because the step before it let go.
TEST_F(LookInputTest, ADpadPushIsPressedOnItsFirstFrameOnly) {
  struct Step {
    float x;  // "Xbox Dpad X" written before the frame
    int frames;
    bool rightHold, rightPress, leftHold, leftPress;
  };
  const Step steps[] = {
      {1, 1, true, true, false, false},    // pushed right: pressed once
      {1, 2, true, false, false, false},   // still pushed: held, no press
      {-1, 1, false, false, true, true},   // straight over to the left: the left's own press
      {0, 30, false, false, false, false}, // let go and settled at 0: both re-armed
      {1, 1, true, true, false, false},    // pushed right again: pressed again
  };
  int i = 0;
  for (const Step& s : steps) {
    in.setAxis("Xbox Dpad X", s.x, engine::AxisSource::digital);
    // The flags are checked after the step's last frame only, so the second step looks at the
    // third frame of the push.
    world.frames(s.frames, kDt);
    EXPECT_EQ(mapping.xboxDpadRightHold, s.rightHold) << "step " << i;
    EXPECT_EQ(mapping.xboxDpadRightPress, s.rightPress) << "step " << i;
    EXPECT_EQ(mapping.xboxDpadLeftHold, s.leftHold) << "step " << i;
    EXPECT_EQ(mapping.xboxDpadLeftPress, s.leftPress) << "step " << i;
    ++i;
  }
  // The horizontal axis is still pushed right here, so the down press also has to work while
  // another direction is held.
  in.setAxis("Xbox Dpad Y", -1, engine::AxisSource::digital);
  world.frame(kDt);
  EXPECT_TRUE(mapping.xboxDpadDownHold && mapping.xboxDpadDownPress);
  EXPECT_FALSE(mapping.xboxDpadUpHold || mapping.xboxDpadUpPress);
}

// Fire needs more than 0.1: at that value it stays off, and at 0.5 it is on after a single frame.
TEST_F(LookInputTest, TriggersPastATenthHoldFireAndZoom) {
  in.setAxis("Xbox R Trigger", 0.1f);
  world.frame(kDt);
  EXPECT_FALSE(mapping.fireHold);
  in.setAxis("Xbox R Trigger", 0.5f);
  in.press("Zoom");
  world.frame(kDt);
  EXPECT_TRUE(mapping.fireHold);
  EXPECT_TRUE(mapping.zoomHold);
  EXPECT_TRUE(mapping.zoomPress);
}

// Neither button is let go before the second frame, so both press flags must drop by themselves
// while the hold stays. The release flag comes up on the frame that sees the button go.
TEST_F(LookInputTest, ButtonsAreReadHeldPressedOrReleased) {
  in.press("Use");
  in.press("Select Weapon 0");
  world.frame(kDt);
  EXPECT_TRUE(mapping.useHold && mapping.usePress && mapping.selectWeap0Press);
  world.frame(kDt);
  EXPECT_TRUE(mapping.useHold);
  EXPECT_FALSE(mapping.usePress || mapping.selectWeap0Press);
  in.release("Use");
  world.frame(kDt);
  EXPECT_FALSE(mapping.useHold);
  EXPECT_TRUE(mapping.usePressUp);
}

TEST(LookInputNames, EveryNameItReadsIsABoundVirtualInput) {
  // The list comes from the mapping itself, so a name added there is checked without a change
  // here.
  for (std::string_view name : common::InputControl::inputNames())
    EXPECT_TRUE(engine::isBound(name)) << name;
}

TEST(LookInputNames, BothGamesRegisterItWithEveryField) {
  for (const char* type : {"Kelda_InputControl", "Orvex_InputControl"}) {
    const engine::TypeInfo* info = engine::Registry::get().find(type);
    // Asserted because info is dereferenced below. A missing type therefore ends the test before
    // the fields, and any type after it, are looked at.
    ASSERT_NE(info, nullptr) << type;
    for (const char* field : {"deadzone", "moveInput", "lookX", "xbdpRstate", "selectWeap0Press", "usePressUp",
                              "moveHold", "throwHold"})
      EXPECT_NE(info->findField(field), nullptr) << type << "." << field;
  }
}

}  // namespace
