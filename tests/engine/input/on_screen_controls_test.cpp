// On-screen joystick, button and swipe area driven by scripted pointers
// through the world's input system, frame by frame.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/swipe_area.hpp"

namespace {

using Phase = engine::PointerEvent::Phase;

// VirtualInput is reached through a static get() and outlives each test, so it is cleared on both
// sides to keep held buttons and axis values from leaking between tests. The destructor body runs
// before the members are destroyed, so the world still exists at that clear.
class OnScreenControls : public ::testing::Test {
 protected:
  OnScreenControls() { in.clear(); }
  ~OnScreenControls() override { in.clear(); }
  engine::VirtualInput& in = engine::VirtualInput::get();
  engine::World world;
  engine::InputSystem& input = engine::InputSystem::of(world);

  // The rect is x, y, width, height in screen units with y growing downwards. The world owns the
  // created object, so the returned reference is good only while that object lives.
  template <class T>
  T& control(const char* name, engine::vec4 rect) {
    T& c = world.create(name).add<T>();
    c.rect = rect;
    return c;
  }
  // The result tells whether a control took the event, which the tests use to check misses and
  // lost grips.
  bool pointer(int id, Phase phase, float x, float y) { return input.pointer({id, phase, {x, y}}); }
  void frame() { world.frame(1.0f / 60); }
};

TEST_F(OnScreenControls, AJoystickDraggedByAScriptedPointerDrivesItsAxes) {
  auto& stick = control<engine::OnScreenJoystick>("Stick", {100, 500, 200, 200});  // centre (200, 600), travel 100
  struct Step {
    Phase phase;
    float x, y;
    // Expected values are the offset from the centre divided by the travel, with up positive: (250
    // - 200) / 100 = 0.5, and (600 - 520) / 100 = 0.8. The point (140, 680) gives (-0.6, -0.8),
    // whose length is exactly 1, so it is not shortened.
    float horizontal, vertical;
  } script[] = {
      {Phase::down, 200, 600, 0, 0},      {Phase::move, 250, 600, 0.5f, 0},   {Phase::move, 200, 520, 0, 0.8f},
      {Phase::move, 500, 600, 1, 0},      // beyond the rim: held on the unit circle
      {Phase::move, 140, 680, -0.6f, -0.8f}, {Phase::up, 140, 680, 0, 0},
  };
  for (auto& s : script) {
    EXPECT_TRUE(pointer(3, s.phase, s.x, s.y));
    frame();
    EXPECT_NEAR(in.axisRaw("Horizontal"), s.horizontal, 1e-5f) << s.x << "," << s.y;
    EXPECT_NEAR(in.axisRaw("Vertical"), s.vertical, 1e-5f) << s.x << "," << s.y;
  }
  // Held right for a second: the smoothed axis has arrived.
  pointer(3, Phase::down, 260, 600);
  pointer(3, Phase::move, 400, 600);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
  EXPECT_EQ(stick.knobOffset(), engine::vec2(100, 0));
  // No frame runs before the next check: deactivation itself must zero the raw axis and drop
  // pointer 3, so its later move finds no taker.
  stick.object().setActive(false);  // hiding it lets go
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  EXPECT_FALSE(pointer(3, Phase::move, 250, 600));
}

TEST_F(OnScreenControls, AFloatingJoystickCentresWhereTheFingerLands) {
  auto& stick = control<engine::OnScreenJoystick>("Stick", {0, 0, 400, 400});
  stick.floating = true;
  stick.radius = 50;
  pointer(1, Phase::down, 30, 30);
  pointer(1, Phase::move, 55, 30);
  // The centre is the landing point (30, 30), not the rect's middle at (200, 200): (55 - 30) / 50
  // = 0.5. The raw axis follows the move without waiting for a frame.
  EXPECT_NEAR(in.axisRaw("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(OnScreenControls, ButtonsHoldTheirVirtualButtonWhilePressed) {
  auto& fire = control<engine::OnScreenButton>("Fire", {10, 10, 50, 50});
  fire.button = "FireBullets";
  EXPECT_FALSE(pointer(1, Phase::down, 100, 100));  // outside
  // The same pointer id may press again after a miss, since the miss left it held by no control.
  pointer(1, Phase::down, 20, 20);
  frame();
  // The press edge shows for one frame only; the next frame keeps held but drops pressed.
  EXPECT_TRUE(in.pressed("FireBullets"));
  frame();
  EXPECT_TRUE(in.held("FireBullets"));
  EXPECT_FALSE(in.pressed("FireBullets"));
  pointer(1, Phase::move, 500, 500);  // sliding off keeps it held until the finger lifts
  frame();
  EXPECT_TRUE(in.held("FireBullets"));
  pointer(1, Phase::up, 500, 500);
  frame();
  EXPECT_TRUE(in.released("FireBullets"));

  pointer(2, Phase::down, 20, 20);
  frame();
  // Takes effect without a frame. Finger 2 is still down, and lifting it afterwards must not
  // produce a late release edge.
  fire.forceRelease();
  EXPECT_FALSE(in.held("FireBullets"));
  pointer(2, Phase::up, 20, 20);
  frame();
  EXPECT_FALSE(in.released("FireBullets"));  // forced up: no release edge

  EXPECT_TRUE(fire.tap());  // a tap holds the button for one frame
  frame();
  EXPECT_TRUE(in.pressed("FireBullets") && in.held("FireBullets"));
  frame();
  EXPECT_TRUE(in.released("FireBullets"));
  // Switching this off refuses both ways in: a scripted tap and a real pointer.
  fire.interactable = false;
  EXPECT_FALSE(fire.tap());
  EXPECT_FALSE(pointer(4, Phase::down, 20, 20));
}

TEST_F(OnScreenControls, TheTopmostControlTakesAPointerAndTwoFingersWorkApart) {
  control<engine::OnScreenButton>("Under", {0, 0, 100, 100}).button = "Under";
  control<engine::OnScreenButton>("Over", {50, 50, 100, 100}).button = "Over";
  auto& stick = control<engine::OnScreenJoystick>("Stick", {300, 0, 100, 100});
  // (75, 75) lies in both buttons, which overlap from 50 to 100 on each axis; the one created
  // later gets the pointer.
  pointer(1, Phase::down, 75, 75);
  pointer(2, Phase::down, 350, 50);
  pointer(2, Phase::move, 450, 50);  // past the stick's right edge
  frame();
  EXPECT_TRUE(in.held("Over"));
  EXPECT_FALSE(in.held("Under"));
  EXPECT_NEAR(stick.value().x, 1, 1e-5f);
  // Leaving the rect does not end the hold: pointer 2 at x = 450 is past the edge at 400 and still
  // belongs to the stick.
  EXPECT_EQ(input.holder(2), &stick);
}

TEST_F(OnScreenControls, ASwipeAreaReportsEachFramesMovementAndZeroWhenStill) {
  auto& swipe = control<engine::SwipeArea>("Swipe", {0, 0, 800, 600});
  swipe.sensitivity = 2;
  pointer(1, Phase::down, 100, 100);
  pointer(1, Phase::move, 110, 95);
  pointer(1, Phase::move, 130, 90);
  frame();
  // Several moves in one frame add up: 10 + 20 = 30 across, times sensitivity 2, is 60. Upwards, 5
  // + 5 = 10 gives 20.
  EXPECT_FLOAT_EQ(in.axis("HorizontalSwipe"), 60);
  EXPECT_FLOAT_EQ(in.axis("VerticalSwipe"), 20);  // upwards is positive
  // The finger is still down but has not moved, so the axis must drop to 0 rather than repeat the
  // last delta.
  frame();
  EXPECT_FLOAT_EQ(in.axis("HorizontalSwipe"), 0);
  pointer(1, Phase::move, 120, 90);
  frame();
  // Measured from the last position, not from the landing point: (120 - 130) * 2 = -20.
  EXPECT_FLOAT_EQ(in.axisRaw("HorizontalSwipe"), -20);
  pointer(1, Phase::up, 120, 90);
  frame();
  EXPECT_FLOAT_EQ(in.axisRaw("HorizontalSwipe"), 0);
  // Untouched, it leaves the axes to other writers (the mouse on "Mouse X").
  in.setDeltaAxis("HorizontalSwipe", 7);
  frame();
  EXPECT_FLOAT_EQ(in.axisRaw("HorizontalSwipe"), 7);
}

}  // namespace

TEST_F(OnScreenControls, AButtonWithAnAxisHoldsItWhilePressed) {
  struct Case {
    const char* name;
    const char* axis;
    float value;
  };
  // "Plain" has an empty axis name, so the *c.axis tests below skip its axis checks and only its
  // button is verified.
  for (const Case& c : {Case{"Left", "Horizontal", -1}, Case{"Gas", "Vertical", 1}, Case{"Plain", "", 1}}) {
    auto& b = control<engine::OnScreenButton>(c.name, {600, 300, 100, 100});
    b.button = c.name;
    b.axis = c.axis;
    b.axisValue = c.value;
    pointer(1, Phase::down, 650, 350);
    frame();
    EXPECT_TRUE(in.held(c.name));
    if (*c.axis) {
      EXPECT_FLOAT_EQ(in.axisRaw(c.axis), c.value) << c.name;
    }
    pointer(1, Phase::up, 650, 350);
    frame();
    EXPECT_FALSE(in.held(c.name));
    if (*c.axis) {
      EXPECT_FLOAT_EQ(in.axisRaw(c.axis), 0) << c.name << ": let go";
    }
    // A second press, so that forceRelease is tried on a live hold; the axis must be back at 0
    // with no frame in between.
    pointer(1, Phase::down, 650, 350);
    frame();
    b.forceRelease();
    if (*c.axis) {
      EXPECT_FLOAT_EQ(in.axisRaw(c.axis), 0) << c.name << ": forced up";
    }
    // Each case puts its button in the same rect, so the old one must be gone before the next
    // press. Pointer 1 was not lifted here; the next case simply starts with a new down.
    world.destroyImmediate(b.object());
  }
}
