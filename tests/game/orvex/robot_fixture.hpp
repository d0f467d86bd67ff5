/*
 * Builds in memory, with no level file, one robot, its camera rig and the controls it aims with,
 * and runs a first frame before a test body begins. The constructor clears the shared virtual
 * input, creates the input and physics systems and then calls build(), which fills the pointers
 * the tests read. A test drives the robot by pressing named virtual buttons and stepping the world
 * in fixed frames, then looks at the objects through those pointers. Button state lives outside
 * the world, so it is cleared again when the test ends.
 */
#pragma once
// An Orvex robot as a level carries it: the character kit's user control, a
// rigid body and capsule, an animation controller, footsteps, the gun stream
// (with its shot sound and its child 0) and the player controller; the camera
// rig with its smooth-follow camera, look controller, input mapping and shake,
// the camera two levels below it; the aiming controls on a screen-wide canvas.

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/common/look/input_control.hpp"
#include "game/common/look/shake_object.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "game/orvex/player/orvex_player_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_user_control.hpp"

namespace orvex_test {

using engine::vec3;

class OrvexRobotTest : public ::testing::Test {
 protected:
  // Fifty frames make one second, so ten frames are 0.2 s.
  static constexpr float kDt = 0.02f;

  engine::World world;

  OrvexRobotTest() {
    // VirtualInput is shared by the whole process: a button left held by an earlier test would
    // otherwise fire or aim here in the very first frame.
    engine::VirtualInput::get().clear();
    engine::InputSystem::of(world);
    world.system<engine::PhysicsWorld>();
    build();
  }
  ~OrvexRobotTest() override { engine::VirtualInput::get().clear(); }

  // Plain pointers into world, which holds the objects; nothing here frees them. Their null
  // initialisers run before the constructor's body, although they stand below it, so they do not
  // wipe out what build() sets.
  engine::SceneObject* robot = nullptr;
  engine::SceneObject* aimPoint = nullptr;
  engine::SceneObject* rig = nullptr;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* gun = nullptr;      // the stream's object, under the robot
  engine::SceneObject *crossHair = nullptr, *fireButton = nullptr, *touchPanel = nullptr, *modeButton = nullptr,
                      *gunMesh = nullptr, *dummy = nullptr, *upperBody = nullptr;
  orvex::Orvex_PlayerController* controller = nullptr;
  kits::ThirdPersonUserControl* userControl = nullptr;
  engine::Animator* animator = nullptr;
  engine::ParticleEffect* bullets = nullptr;
  kits::SmoothFollow* follow = nullptr;
  common::SmoothMouseLook* look = nullptr;
  common::ShakeObject* shake = nullptr;

  void build() {
    engine::SceneObject& r = world.create("Robot1");
    r.tag = "Player";
    r.layer = 8;
    auto& body = r.add<engine::Rigidbody>();
    body.setFreezeRotation(true);
    body.useGravity = false;  // standing still where it is put
    r.add<engine::CapsuleCollider>();
    animator = &r.add<engine::Animator>();
    auto poses = std::make_shared<engine::AnimController>();
    using Parameter = engine::AnimParameter;
    // The tests read these two flags back to see whether the robot shoots or aims.
    poses->parameters = {{"Shoot", Parameter::Type::boolean}, {"Aim", Parameter::Type::boolean}};
    poses->layers.push_back({"Base", 1, 0, {{"Idle", nullptr}}, {}});
    animator->controller = poses;
    r.add<engine::AudioSource>().playOnAwake = false;
    userControl = &r.add<kits::ThirdPersonUserControl>();
    // Made first so that it is child 0 of the robot: camTargetObject takes it by that index below.
    // A child created ahead of it would change the camera's target.
    world.create("CamPoint", &r);
    aimPoint = &world.create("AimPoint", &r);
    aimPoint->setLocalPosition(vec3(0.6f, 1.6f, -1.5f));
    dummy = &world.create("UperRotation", &r);
    upperBody = &world.create("Spine", &r);
    gun = &world.create("Bullets", &r);
    gun->setLocalPosition(vec3(0.4f, 1.2f, 0.5f));
    // Child 0 of the gun; the release test moves it off centre and expects it back at zero.
    world.create("Stream", gun);
    bullets = &gun->add<engine::ParticleEffect>();
    bullets->playOnAwake = false;
    auto& shot = gun->add<engine::AudioSource>();
    shot.playOnAwake = false;
    auto clip = std::make_shared<engine::SoundClip>();
    // Much shorter than the 0.4 s between beats, so a sound found playing at a beat is not the
    // tail of the shot before.
    clip->samples.assign(4410, 1);  // a tenth of a second
    shot.clip = clip;
    engine::SceneObject& muzzle = world.create("Muzzle", &r);
    muzzle.setLocalPosition(vec3(0.4f, 1.3f, 0.9f));
    gunMesh = &world.create("Gun", &r);
    gunMesh->setActive(false);
    // Set before the rig is built, because the follow camera takes its target from this pointer.
    robot = &r;

    rig = &world.create("MainCam");
    follow = &rig->add<kits::SmoothFollow>();
    follow->target = robot;
    rig->add<orvex::Orvex_InputControl>();
    look = &rig->add<orvex::Orvex_SmoothMouseLook>();
    // The robot starts out walking: the follow camera stays on, and the look controller waits for
    // shooting mode.
    look->setEnabled(false);
    shake = &rig->add<orvex::Orvex_ShakeObject>();
    engine::SceneObject& arm = world.create("Arm", rig);
    camera = &world.create("Camera", &arm);
    camera->add<engine::Camera>();

    engine::SceneObject& canvas = world.create("Canvas");
    canvas.add<engine::Canvas>();
    crossHair = &control(canvas, "CrossHair");
    crossHair->add<engine::UiRect>();
    crossHair->add<engine::Image>();
    fireButton = &control(canvas, "FireButton");
    fireButton->add<engine::OnScreenButton>().button = "FireBullets";
    touchPanel = &control(canvas, "TouchPanel");
    modeButton = &world.create("ShootingModeButton", &canvas);
    modeButton->add<engine::Image>();

    controller = &r.add<orvex::Orvex_PlayerController>();
    controller->mainCam = rig;
    controller->touchPannal = touchPanel;
    controller->crossHair = crossHair;
    controller->gunMesh = gunMesh;
    controller->bulletGunPoint = &muzzle;
    controller->fireButton = fireButton;
    controller->fireModeBtn = modeButton;
    // The mode button must show this picture while aiming and no override after it.
    controller->overRideSprite = "orvex/ui/aim_on.png";
    controller->playerUperBody = upperBody;
    controller->dumyUperRotation = dummy;
    controller->camTargetObject = {r.child(0), aimPoint};
    // Two different angles let a test tell the axes apart: with the rig pitched 15 degrees, the
    // upper body is expected at (5, 7, 15).
    controller->uperBodyRotation = vec3(5, 7, 0);
    controller->bullets = bullets;
    // The shake test leaves the rig about 0.07 off the aim point and allows 0.2 s at this speed to
    // come within 0.01.
    controller->camShakeBackSpeed = 10;
    // Run last, once the controller's references are set, so that its first frame does not meet
    // them half filled.
    world.frame(kDt);
  }

  engine::SceneObject& control(engine::SceneObject& canvas, const char* name) {
    engine::SceneObject& o = world.create(name, &canvas);
    // Switched off at creation, as the aiming controls are expected to appear only with shooting
    // mode; callers add the components afterwards.
    o.setActive(false);
    return o;
  }

  void press(const char* button) { engine::VirtualInput::get().press(button); }
  void release(const char* button) { engine::VirtualInput::get().release(button); }
  void frames(int n) { world.frames(n, kDt); }
  // "ShootingMode" pressed: seen held in the next frame.
  void toggleShootingMode() {
    press("ShootingMode");
    frames(1);
    // Letting go and running another frame makes the next call a new press instead of one long
    // hold; two calls therefore switch the mode on and off again.
    release("ShootingMode");
    frames(1);
  }
};

}  // namespace orvex_test
