// The aim rig's look controller: the ignored first second, the pitch stop at
// ±85 degrees, the yaw wrap, the clamp, and when the pointer is locked or given
// back (switched off, paused, a dialog or end panel showing, the scene gone).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/world.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/look/smooth_mouse_look.hpp"

namespace {

using common::SmoothMouseLook;
using engine::Cursor;
using engine::CursorLock;

// Runs the look controller through whole world frames with scripted mouse deltas, then reads back
// its angles, the rig's rotation and the pointer state. The fixture turns a rig to a yaw of 40
// degrees, gives it an input mapping and adds the controller last. A test that expects turning
// first has to get past the ignored second, so it advances a little more than one second before
// moving the mouse. Virtual input and the cursor outlive a test's world, so the fixture's
// destructor puts both back.
constexpr float kDt = 1.0f / 60.0f;

// The rig's look elevation in degrees, up positive.
float elevation(const engine::SceneObject& rig) { return glm::degrees(std::asin(rig.forward().y)); }

// Not the opposite of pointerHeld: a pointer that is locked but visible, or unlocked but hidden,
// fails both checks, so a half-done capture or release shows up in either direction.
bool pointerFree() { return Cursor::lockState() == CursorLock::none && Cursor::visible(); }
bool pointerHeld() { return Cursor::lockState() == CursorLock::locked && !Cursor::visible(); }

class LookControllerTest : public ::testing::Test {
 protected:
  LookControllerTest() {
    engine::InputSystem::of(world);
    // The yaw of 40 is deliberately not 0, so a test can tell an angle counted from the activation
    // yaw from an absolute one.
    rig.setEulerAngles({0, 40, 0});
    rig.add<kelda::Kelda_InputControl>();
    look = &rig.add<kelda::Kelda_SmoothMouseLook>();
  }
  ~LookControllerTest() override {
    engine::VirtualInput::get().clear();
    Cursor::setLockState(CursorLock::none);
    Cursor::setVisible(true);
  }

  // The deltas stay set for the frames that follow until the next call, so one call gives the same
  // movement on each frame. At the default sensitivity of 4, x = 5 turns 20 degrees a frame.
  void mouse(float x, float y) {
    engine::VirtualInput::get().setDeltaAxis("Mouse X", x);
    engine::VirtualInput::get().setDeltaAxis("Mouse Y", y);
  }

  engine::World world;
  // Initialised from world, so it has to stay declared after it.
  engine::SceneObject& rig = world.create("MainCam");
  SmoothMouseLook* look = nullptr;
};

// The remainder keeps the sign of the angle: -725 leaves -5, not 355. An angle of 350 is under a
// full turn, so it is not read as -10 and clamps to the upper limit of 85.
TEST(LookClampAngle, TakesTheRemainderOfATurnThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  const Case cases[] = {
      {30, -85, 85, 30}, {100, -85, 85, 85}, {-100, -85, 85, -85}, {370, -85, 85, 10},
      {-370, -85, 85, -10}, {725, -360, 360, 5}, {-725, -360, 360, -5}, {350, -85, 85, 85},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// No frame has run yet, so these values and references must be in place as soon as the component
// is added.
TEST_F(LookControllerTest, DefaultsAndWhatActivationTakes) {
  EXPECT_FLOAT_EQ(look->sensitivity, 4);
  EXPECT_FLOAT_EQ(look->smoothSpeed, 0.35f);
  EXPECT_FLOAT_EQ(look->minimumY, -85);
  EXPECT_FLOAT_EQ(look->maximumX, 360);
  EXPECT_EQ(look->InputComponent.get(), rig.get<kelda::Kelda_InputControl>());
  EXPECT_EQ(look->myTransform.get(), &rig);
  EXPECT_TRUE(look->dzAiming);
}

TEST_F(LookControllerTest, EachGameLooksForItsOwnInputMapping) {
  engine::SceneObject& both = world.create("Both");
  // The other game's mapping goes on first, so a lookup that settled for the first mapping on the
  // object would pick the wrong one.
  both.add<orvex::Orvex_InputControl>();
  auto& keldaInput = both.add<kelda::Kelda_InputControl>();
  auto& keldaLook = both.add<kelda::Kelda_SmoothMouseLook>();
  EXPECT_EQ(keldaLook.InputComponent.get(), &keldaInput);
}

TEST_F(LookControllerTest, TheFirstSecondAfterEachActivationIsIgnored) {
  // Set once and left on for the whole test, so an angle of 0 further down means input was
  // ignored, not that it was missing.
  mouse(1, 0);
  world.advance(0.95, kDt);
  EXPECT_FLOAT_EQ(look->rotationX, 0);
  EXPECT_NEAR(rig.eulerAngles().y, 40, 1e-3f);
  world.advance(0.1, kDt);
  EXPECT_FALSE(look->dzAiming);
  EXPECT_GT(look->rotationX, 0);

  // Off half a second after a switch-on, on again: a whole second again.
  look->setEnabled(false);
  EXPECT_FLOAT_EQ(look->rotationX, 0);  // off resets the angles
  look->setEnabled(true);
  world.advance(0.5, kDt);
  look->setEnabled(false);
  look->setEnabled(true);
  // The two waits add up to 1.2 s. A wait still counting from the earlier switch-on would be over
  // by now; one restarted by the last switch-on has 0.3 s left.
  world.advance(0.7, kDt);
  EXPECT_TRUE(look->dzAiming);
  EXPECT_FLOAT_EQ(look->rotationX, 0);
}

TEST_F(LookControllerTest, PitchStopsAt85DegreesUpAndDown) {
  struct Case {
    float mouseY;
    bool inverted;
    float pitch;  // up positive
  };
  const Case cases[] = {{10, false, 85}, {-10, false, -85}, {10, true, -85}, {0.5f, false, 85}};
  for (const Case& c : cases) {
    // Switched off before the inversion changes, then on again, so each case starts a new
    // activation with its own ignored second.
    look->setEnabled(false);
    look->invertVerticalLook = c.inverted;
    look->setEnabled(true);
    mouse(0, c.mouseY);
    // One of the three seconds is ignored; the other two leave time to reach the stop and for the
    // smoothed rotation to settle there.
    world.advance(3, kDt);
    EXPECT_FLOAT_EQ(look->rotationY, c.pitch) << c.mouseY;
    EXPECT_FLOAT_EQ(look->inputY, c.pitch) << c.mouseY;
    EXPECT_NEAR(elevation(rig), c.pitch, 0.05f) << c.mouseY;
    // Adding 180 before the remainder brings a roll just under 360 next to one just over 0:
    // 359.995 becomes 179.995, which passes as no roll.
    EXPECT_NEAR(std::fmod(rig.eulerAngles().z + 180, 360), 180, 0.01f) << "no roll";
  }
}

TEST_F(LookControllerTest, YawWrapsEveryTurnAndReportsTheShortestDelta) {
  world.advance(1.05, kDt);
  mouse(20, 0);  // 80 degrees a frame
  // Twenty frames of 80 degrees make 1600, more than four turns. When the angle goes from 320 to
  // 400 and wraps to 40, the plain difference is -280; the reported delta must still be 80.
  for (int i = 0; i < 20; ++i) {
    world.frame(kDt);
    EXPECT_GT(look->rotationX, -360);
    EXPECT_LT(look->rotationX, 360);
    EXPECT_NEAR(look->horizontalDelta, 80, 1e-3f);
  }
}

TEST_F(LookControllerTest, SettlesOnTheTargetFromTheActivationYaw) {
  world.advance(1.05, kDt);
  mouse(5, 0);
  world.frame(kDt);  // 20 degrees to the right
  // The movement lasts one frame only. The two seconds after it let the smoothing finish, and the
  // rig ends at 40 + 20 = 60.
  mouse(0, 0);
  world.advance(2, kDt);
  EXPECT_NEAR(rig.eulerAngles().y, 60, 0.05f);
  EXPECT_NEAR(elevation(rig), 0, 0.05f);
}

TEST_F(LookControllerTest, ThirdPersonComputesTheAnglesButLeavesTheRig) {
  look->thirdPerson = true;
  world.advance(1.05, kDt);
  mouse(5, 5);
  world.frame(kDt);
  EXPECT_FLOAT_EQ(look->rotationX, 20);
  EXPECT_NEAR(rig.eulerAngles().y, 40, 1e-3f);
}

// No frame runs here, so the freeze has to happen while the controller is being added. The rig
// also has no input mapping, which must not prevent it.
TEST_F(LookControllerTest, FreezesTheRotationOfABodyOnTheRig) {
  world.system<engine::PhysicsWorld>();
  engine::SceneObject& bodyRig = world.create("BodyRig");
  auto& body = bodyRig.add<engine::Rigidbody>();
  body.useGravity = false;
  bodyRig.add<orvex::Orvex_SmoothMouseLook>();
  EXPECT_TRUE(body.freezeRotation());
}

// When the controller takes the pointer and when it gives it back.
TEST_F(LookControllerTest, HoldsThePointerOnlyWhileLookingInPlay) {
  // The steps share one world and build on each other: each starts from the state the last one
  // left, so their order matters.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool held;
  };
  const Step steps[] = {
      {"on, playing", [] {}, true},
      {"switched off", [&] { look->setEnabled(false); }, false},
      {"on again", [&] { look->setEnabled(true); }, true},
      {"paused at time scale 0", [&] { world.time.timeScale = 0; }, false},
      {"resumed", [&] { world.time.timeScale = 1; }, true},
      // A game that pauses by slowing time almost to a stop shows its pause
      // panel and releases the cursor with it.
      {"pause panel at 0.001",
       [&] {
         // The scale is not 0 here, so a check for a stopped clock would miss this pause; the
         // explicit release is what frees the pointer.
         world.time.timeScale = 0.001f;
         SmoothMouseLook::releaseCursor(world);
       },
       false},
      {"resumed from the panel",
       [&] {
         world.time.timeScale = 1;
         SmoothMouseLook::releaseCursor(world, false);
       },
       true},
      // An end panel at full time scale, shooting mode still on.
      {"end panel", [&] { SmoothMouseLook::releaseCursor(world); }, false},
      {"switched off and on behind the end panel",
       [&] {
         // A fresh activation normally takes the pointer, but it must not override a release that
         // is still in force.
         look->setEnabled(false);
         look->setEnabled(true);
       },
       false},
  };
  for (const Step& s : steps) {
    s.act();
    // Three frames are 0.05 s, so the pointer has to be taken well before the ignored second is
    // over.
    world.frames(3, kDt);
    if (s.held)
      EXPECT_TRUE(pointerHeld()) << s.what;
    else
      EXPECT_TRUE(pointerFree()) << s.what;
  }
}

TEST_F(LookControllerTest, AReleasedCursorStopsTheLook) {
  world.advance(1.05, kDt);
  look->ReleaseCursor();
  mouse(5, 5);
  // Ten frames at 20 degrees would make 200 if they counted. After the capture a single frame
  // gives exactly 20, so nothing was saved up and no new ignored second began.
  world.frames(10, kDt);
  EXPECT_FLOAT_EQ(look->rotationX, 0);
  EXPECT_NEAR(rig.eulerAngles().y, 40, 1e-3f);
  look->CaptureCursor();
  world.frame(kDt);
  EXPECT_FLOAT_EQ(look->rotationX, 20);
}

TEST_F(LookControllerTest, GivesThePointerBackWhenItsSceneGoes) {
  world.frames(3, kDt);
  // Asserted first, because a pointer that was never taken would pass the final check without the
  // scene giving anything back.
  ASSERT_TRUE(pointerHeld());
  world.clearScene();
  EXPECT_TRUE(pointerFree());
}

}  // namespace
