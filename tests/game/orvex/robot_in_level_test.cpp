// The robot and the plane in a level the Orvex manager plays: when the next
// objective hands the player from the robot to a jeep while the robot aims,
// the aim camera, the aiming controls and a held fire all end and only the
// jeep's camera follows; the plane left behind for a jeep takes no stick.

#include <gtest/gtest.h>

#include "engine/input/cursor.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/common/look/input_control.hpp"
#include "game/common/look/shake_object.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"
#include "game/orvex/player/orvex_player_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "tests/game/orvex/mission_fixture.hpp"

namespace orvex_test {
namespace {

using engine::vec3;

// Adds to the mission fixture what the robot's and the plane's controllers need on the rig, so
// that the manager's handovers act on real cameras and input instead of on a robot standing alone.
class OrvexActorsInLevel : public OrvexFixture {
 protected:
  OrvexActorsInLevel() {
    // Clears buttons and axes left over from other tests, since this state outlives each world.
    engine::VirtualInput::get().clear();
    world.system<engine::PhysicsWorld>();
    // The base fixture has already been constructed here, so its manager and camera rig exist. The
    // new components go on that same rig, beside the cameras the manager switches.
    rig = manager->mainCam.get();
    rig->add<orvex::Orvex_InputControl>();
    look = &rig->add<orvex::Orvex_SmoothMouseLook>();
    look->setEnabled(false);
    rig->add<orvex::Orvex_ShakeObject>();
    // Off at the start, like the look controller above, so that neither steers the rig before
    // something switches it on.
    rig->add<orvex::Orvex_CameraSmoothFollow>().setEnabled(false);
    engine::SceneObject& arm = world.create("Arm", rig);
    world.create("Camera", &arm).add<engine::Camera>();
  }
  ~OrvexActorsInLevel() override { engine::VirtualInput::get().clear(); }

  // A robot with its controller and its aiming controls.
  orvex::Orvex_PlayerController& robot(engine::SceneObject& r) {
    // A kinematic body is not moved by forces or gravity, so the robot stays where it is put.
    r.get<engine::Rigidbody>()->isKinematic = true;
    auto& c = r.add<orvex::Orvex_PlayerController>();
    c.mainCam = rig;
    // The robot passed in must already have two children: child 0 is the walking camera's target
    // and child 1 the aiming one.
    c.camTargetObject = {r.child(0), r.child(1)};
    // Goes through the addresses of the controller's three fields, so each gets an inactive object
    // of its own.
    for (auto* slot : {&c.crossHair, &c.fireButton, &c.touchPannal}) {
      engine::SceneObject& o = world.create("AimControl");
      o.setActive(false);
      *slot = &o;
    }
    // Has to follow the loop, which fills the fields used here.
    c.crossHair->add<engine::UiRect>();
    c.fireButton->add<engine::OnScreenButton>().button = "FireBullets";
    // Replaces the manager's list of robots. The test calls this before start(), and then expects
    // the shooting mode button to be showing.
    manager->robots = {&r};
    return c;
  }

  void frames(int n) { world.frames(n, kDt); }
  // One frame held and one released, so that a later tap counts as a new press.
  void tap(const char* button) {
    engine::VirtualInput::get().press(button);
    frames(1);
    engine::VirtualInput::get().release(button);
    frames(1);
  }

  engine::SceneObject* rig = nullptr;
  common::SmoothMouseLook* look = nullptr;
};

TEST_F(OrvexActorsInLevel, HandingTheAimingRobotOverToAJeepEndsItsShootingMode) {
  engine::SceneObject& r = vehicle("Robot1");
  engine::SceneObject& jeep = vehicle("Jeep1");
  orvex::Orvex_PlayerController& controller = robot(r);
  // The vehicles stand in the order of the objectives: the robot plays the first and the jeep the
  // second.
  level(2, 2, {&r, &jeep});
  start(2);
  ASSERT_EQ(manager->player.get(), &r);
  ASSERT_TRUE(manager->shootingModeBtn->activeSelf());
  tap("ShootingMode");
  ASSERT_TRUE(controller.shootingMode);
  engine::VirtualInput::get().press("FireBullets");
  frames(120);  // past the look controller's first second: it holds the pointer
  // These are assertions that stop the test: if aiming had not begun and taken the pointer, the
  // checks after the handover would pass without proving anything.
  ASSERT_TRUE(look->enabled());
  ASSERT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);

  // Called directly, so the handover needs no trigger volume. The fire button is still held at
  // this moment, and nothing in the test releases it.
  manager->updateObjective();  // the robot's objective is done: the jeep's begins
  frames(1);
  EXPECT_EQ(manager->player.get(), &jeep);
  EXPECT_FALSE(r.activeSelf());
  EXPECT_FALSE(controller.shootingMode);
  EXPECT_FALSE(look->enabled());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLock::none);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_FALSE(controller.crossHair->activeSelf());
  EXPECT_FALSE(controller.fireButton->activeSelf());
  EXPECT_FALSE(controller.touchPannal->activeSelf());
  EXPECT_FALSE(manager->shootingModeBtn->activeSelf());
  EXPECT_FALSE(engine::VirtualInput::get().held("FireBullets"));
  EXPECT_TRUE(rig->get<kits::CarCamera>()->enabled());
  EXPECT_FALSE(rig->get<kits::SmoothFollow>()->enabled()) << "only the jeep's camera follows";
}

TEST_F(OrvexActorsInLevel, ThePlaneLeftForAJeepTakesNoStick) {
  engine::SceneObject& plane = vehicle("Plane");
  engine::SceneObject& jeep = vehicle("Jeep1");
  // The body must be free to move for flight to act on it, while gravity stays off so that it does
  // not fall during the test.
  plane.get<engine::Rigidbody>()->isKinematic = false;
  plane.get<engine::Rigidbody>()->useGravity = false;
  auto& flight = plane.add<orvex::Orvex_PlaneController>();
  level(2, 2, {&plane, &jeep});
  start(2);
  ASSERT_EQ(manager->player.get(), &plane);
  plane.setPosition(vec3(0, 300, 0));
  flight.PlaneForward(1);
  // The stick stays fully over to the end of the test. After the handover only the plane's own
  // refusal to read it can stop the turn.
  engine::VirtualInput::get().setAxis("Horizontal", 1);
  frames(20);
  const float yawFlown = plane.eulerAngles().y;
  EXPECT_GT(yawFlown, 1) << "the player's plane turns";

  manager->updateObjective();
  // As many frames as turned the plane by more than a degree before, so a turn still going on
  // would show.
  frames(20);
  EXPECT_FLOAT_EQ(flight.forwardInput, 0);
  // Zero although the axis still stands at 1: the plane's stored input must be dropped, not just
  // left unused.
  EXPECT_EQ(flight.h, 0);
  EXPECT_NEAR(plane.eulerAngles().y, yawFlown, 1e-3) << "the plane left behind turns no more";
}

}  // namespace
}  // namespace orvex_test
