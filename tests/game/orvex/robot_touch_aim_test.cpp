// Touch aim: drags in pixels turn the robot and pitch the rig, the pitch stops
// at -20 and 80 degrees however far the finger goes, and the aim starts from
// the objects' own angles.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/orvex/player/orvex_touch_aim.hpp"
#include "tests/engine/ui/ui_element.hpp"

namespace orvex_test {
namespace {

using engine::vec2;
using engine::vec3;

// The members are initialised in the order they are declared, so world must stay first and panel
// must come before aim, which is added to it.
class OrvexTouchAim : public ::testing::Test {
 protected:
  OrvexTouchAim() {
    robot.setEulerAngles(vec3(0, 30, 0));
    rig.setEulerAngles(vec3(350, 30, 0));  // looking 10 degrees up
    aim.objectToRotateH = &robot;
    aim.objectToRotateV = &rig;
    // The first frame comes after the angles and both references are set, because the aim takes
    // its starting yaw and pitch from those objects.
    world.frame(0.02f);
  }

  // Calls the handler directly with a pixel delta and no screen or panel hit; the last test goes
  // through the UI system instead.
  void drag(vec2 pixels) {
    engine::PointerDrag d;
    d.delta = pixels;
    aim.onDrag(d);
  }
  // Engine angles run from 0 to 360, while pitch limits are signed: 350 becomes -10, and 80 stays
  // 80.
  static float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

  engine::World world;
  engine::SceneObject& robot = world.create("Robot1");
  engine::SceneObject& rig = world.create("MainCam");
  engine::SceneObject& panel = world.create("TouchPanel");
  orvex::Orvex_TouchAim& aim = panel.add<orvex::Orvex_TouchAim>();
};

TEST_F(OrvexTouchAim, StartsFromTheObjectsAnglesAndAsksForSixtyFrames) {
  EXPECT_NEAR(aim.orbitX, 30, 1e-3);
  EXPECT_NEAR(aim.orbitY, -10, 1e-3);
  EXPECT_EQ(world.time.targetFrameRate, 60);
}

TEST_F(OrvexTouchAim, DragsTurnAndPitchAndThePitchStopsAtItsLimits) {
  struct Case {
    const char* what;
    vec2 pixels;
    // The cases build on one another, so their order matters. A pixel is worth 0.02 degrees: 500
    // px right takes the yaw from 30 to 40, and 250 px up takes the pitch from -10 to -15. The
    // last case moves the yaw by -30, to 10, and the pitch from 80 to 60. That works only if the
    // stored pitch stopped at the limit: an overshoot of some 2000 degrees would swallow the 20.
    float yaw, pitch;  // after the drag, from the start
  } cases[] = {
      {"right 500 px turns 10 degrees", {500, 0}, 40, -10},
      {"up 250 px looks 5 degrees further up", {0, 250}, 40, -15},
      {"far up stops at -20", {0, 100000}, 40, -20},
      {"far down stops at 80", {0, -100000}, 40, 80},
      {"back up 1000 px from the limit", {-1500, 1000}, 10, 60},
  };
  for (const Case& c : cases) {
    drag(c.pixels);
    EXPECT_NEAR(aim.orbitX, c.yaw, 1e-3) << c.what;
    EXPECT_NEAR(signedAngle(robot.eulerAngles().y), c.yaw, 1e-3) << c.what;
    // The robot only turns; the pitch belongs to the rig, so the body never tips over.
    EXPECT_NEAR(robot.eulerAngles().x, 0, 1e-3) << c.what;
    EXPECT_NEAR(aim.orbitY, c.pitch, 1e-3) << c.what;
    EXPECT_NEAR(signedAngle(rig.eulerAngles().x), c.pitch, 1e-3) << c.what;
  }
}

TEST_F(OrvexTouchAim, AnEventWithoutPointerDataChangesNothing) {
  // The handler that takes an event must accept null and leave both angles as they were.
  aim.OnDrag(nullptr);
  EXPECT_NEAR(aim.orbitX, 30, 1e-3);
  EXPECT_NEAR(signedAngle(rig.eulerAngles().x), -10, 1e-3);
}

TEST(OrvexTouchAimOnScreen, AFingerDraggedUpThePanelLooksUp) {
  engine::World world;
  engine::UiSystem& ui = world.system<engine::UiSystem>();
  engine::SceneObject& canvas = world.create("Canvas");
  canvas.add<engine::Canvas>();
  engine::SceneObject& panel = testing_support::uiElement(world, "TouchPanel", canvas, {640, 0}, {640, 720});
  panel.add<engine::Image>();
  engine::SceneObject& robot = world.create("Robot1");
  engine::SceneObject& rig = world.create("MainCam");
  auto& aim = panel.add<orvex::Orvex_TouchAim>();
  aim.objectToRotateH = &robot;
  aim.objectToRotateV = &rig;
  world.frame(1.0f / 60);

  using Kind = engine::UiSystem::PointerKind;
  ui.pointer(Kind::down, {900, 500});
  world.frame(1.0f / 60);
  // Screen y grows downwards, so going from 500 to 250 is a drag up and must reach the aim as a
  // positive 250.
  ui.pointer(Kind::move, {1000, 250});  // 100 px right, 250 px up the screen
  world.frame(1.0f / 60);
  ui.pointer(Kind::up, {1000, 250});
  world.frame(1.0f / 60);
  // At 0.02 degrees a pixel, 100 px give 2 degrees of yaw and 250 px give 5 of upward pitch,
  // stored as -5 but read from the rig as 355.
  EXPECT_NEAR(aim.orbitX, 2, 1e-3);
  EXPECT_NEAR(aim.orbitY, -5, 1e-3);
  EXPECT_NEAR(robot.eulerAngles().y, 2, 1e-3);
  EXPECT_NEAR(rig.eulerAngles().x, 355, 1e-3);
}

}  // namespace
}  // namespace orvex_test
