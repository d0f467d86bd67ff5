/*
 * Runs a walking robot's shooting mode, firing and aim. Each frame it handles fire and the mode
 * switch first, then, in shooting mode only, carries the bullet stream to the muzzle, draws the
 * rig back and turns the robot. The physics step casts the aim ray that places the cross-hair and
 * points the stream, and the late frame bends the upper body by the pitch stored on the aim dummy
 * earlier. Entering and leaving the mode are mirror images, so whatever one switches on the other
 * must switch off.
 */
#include "game/orvex/player/orvex_player_controller.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/common/look/shake_object.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_character.hpp"
#include "kits/character/third_person_user_control.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_PlayerController, engine::Behaviour, "Orvex_PlayerController") {
  using P = Orvex_PlayerController;
  type.field("mainCam", &P::mainCam)
      .field("touchPannal", &P::touchPannal)
      .field("crossHair", &P::crossHair)
      .field("gunMesh", &P::gunMesh)
      .field("bulletGunPoint", &P::bulletGunPoint)
      .field("fireButton", &P::fireButton)
      .field("fireModeBtn", &P::fireModeBtn)
      .field("overRideSprite", &P::overRideSprite)
      .field("playerUperBody", &P::playerUperBody)
      .field("dumyUperRotation", &P::dumyUperRotation)
      .field("camTargetObject", &P::camTargetObject)
      .field("uperBodyRotation", &P::uperBodyRotation)
      .field("bullets", &P::bullets)
      .field("fireRate", &P::fireRate)
      .field("fireRateSound", &P::fireRateSound)
      .field("camShakeBackSpeed", &P::camShakeBackSpeed)
      .field("leftFootStep", &P::leftFootStep)
      .field("rightFootStep", &P::rightFootStep)
      .field("shootingMode", &P::shootingMode)
      .field("groundShooting", &P::groundShooting)
      .field("anime", &P::anime)
      .field("layerMask", &P::layerMask)
      .field("nextFireTimeSound", &P::nextFireTimeSound)
      .field("myAudio", &P::myAudio)
      .field("character", &P::character)
      .field("rb", &P::rb)
      .field("capsuleCollider", &P::capsuleCollider);
  type.method("GroundShootingMode", &P::GroundShootingMode)
      .method("LeftFoot", &P::LeftFoot)
      .method("RightFoot", &P::RightFoot);
}

namespace {

// The name of the robot's own sensor collider, which the aim must not pick.
constexpr std::string_view kPlayerSensor = "Player Sensor";

void show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Null both for an empty reference and for an object without a T, so callers need only one test.
template <class T>
T* on(const engine::Ref<engine::SceneObject>& o) {
  return o ? o->get<T>() : nullptr;
}

template <class T>
void enable(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (!o) return;
  if (auto* b = o->get<T>()) b->setEnabled(on);
}

}  // namespace

// ---- first frame and footsteps

void Orvex_PlayerController::onFirstFrame() {
  character = object().get<kits::ThirdPersonCharacter>();
  rb = object().get<engine::Rigidbody>();
  capsuleCollider = object().get<engine::CapsuleCollider>();
  anime = object().get<engine::Animator>();
  myAudio = object().get<engine::AudioSource>();
  // The rate is copied to the stream once here; changing fireRate later does not reach it through
  // this class.
  if (bullets) bullets->emissionRate = fireRate;
}

void Orvex_PlayerController::LeftFoot() {
  if (myAudio && leftFootStep) myAudio->playOneShot(leftFootStep);
}

void Orvex_PlayerController::RightFoot() {
  if (myAudio && rightFootStep) myAudio->playOneShot(rightFootStep);
}

kits::ThirdPersonUserControl* Orvex_PlayerController::userControl() const {
  return object().get<kits::ThirdPersonUserControl>();
}

// Null when the list has fewer than two elements or element 1 is empty; callers then leave the rig
// where it is.
engine::SceneObject* Orvex_PlayerController::aimPoint() const {
  return camTargetObject.size() > 1 ? camTargetObject[1].get() : nullptr;
}

// ---- every frame

void Orvex_PlayerController::onFrame() {
  // Firing and the shot beat come before the mode test because the gun fires in either mode. The
  // mode button is read before the test too, so the frame that turns the mode on already aims.
  fire();
  shotBeat();
  if (engine::VirtualInput::get().pressed("ShootingMode")) GroundShootingMode();
  if (!shootingMode) return;
  if (bullets && bulletGunPoint) bullets->object().setPosition(bulletGunPoint->position());
  pullCameraBack();
  faceTheAim();
}

void Orvex_PlayerController::fire() {
  const bool held = engine::VirtualInput::get().held("FireBullets");
  // groundShooting remembers the last state, so the animation and the stream start or stop only
  // when the button changes, not on every held frame.
  if (held && !groundShooting) {
    groundShooting = true;
    if (anime) anime->setBool("Shoot", true);
    if (bullets) bullets->play();
  } else if (!held && groundShooting) {
    stopFiring();
  }
}

void Orvex_PlayerController::stopFiring() {
  groundShooting = false;
  if (anime) anime->setBool("Shoot", false);
  if (!bullets) return;
  bullets->stop();
  if (engine::SceneObject* stream = bullets->object().child(0)) stream->setLocalPosition(engine::vec3(0));
}

void Orvex_PlayerController::shotBeat() {
  if (!engine::VirtualInput::get().held("FireBullets")) return;
  const double now = world().time.time;
  // The term counts twice: once in this test and once in the addition at the end. With
  // fireRateSound 0.2, a shot at 10.0 stores 10.2, and the next needs a time later than 10.4.
  if (!(now > nextFireTimeSound + fireRateSound)) return;
  nextFireTimeSound = static_cast<float>(now);
  if (auto* shake = on<common::ShakeObject>(mainCam)) {
    shake->shakeTimer = kShotShakeTime;
    shake->shakeAmount = kShotShakeAmount;
  }
  if (bullets)
    if (auto* sound = bullets->object().get<engine::AudioSource>()) sound->play();
  nextFireTimeSound += fireRateSound;
}

// A shot's shake knocks the rig off its aim point; it eases back there.
void Orvex_PlayerController::pullCameraBack() {
  engine::SceneObject* point = aimPoint();
  if (!mainCam || !point) return;
  // The share of the way back covered this frame: speed 6 at 1/60 s gives 0.1. At speed 0 nothing
  // is pulled back, and the clamp prevents overshoot on a long frame.
  const float t = std::clamp(world().time.deltaTime * camShakeBackSpeed, 0.0f, 1.0f);
  mainCam->setLocalPosition(glm::mix(mainCam->position(), point->position(), t));
}

// The robot faces where the rig looks; the aim dummy takes the rig's pitch.
void Orvex_PlayerController::faceTheAim() {
  if (!mainCam) return;
  const engine::vec3 look = mainCam->eulerAngles();
  // Only the yaw is taken, so the robot stays upright however far the rig looks up or down.
  object().setEulerAngles(engine::vec3(0, look.y, 0));
  if (dumyUperRotation) {
    // Yaw and roll are read back and kept; only the pitch comes from the rig. Both the late frame
    // and the upper body depend on this value.
    const engine::vec3 e = dumyUperRotation->eulerAngles();
    dumyUperRotation->setEulerAngles(engine::vec3(look.x, e.y, e.z));
  }
}

// ---- shooting mode

void Orvex_PlayerController::GroundShootingMode() {
  if (shootingMode)
    leaveShootingMode(true);
  else
    enterShootingMode();
}

void Orvex_PlayerController::enterShootingMode() {
  shootingMode = true;
  // The walking keys aim now (the look controller turns and tilts by them); the robot stands.
  if (auto* control = userControl()) control->horizontalInput = control->verticalInput = false;
  // The follow camera goes off before the look controller comes on, so the two do not both steer
  // the rig.
  enable<kits::SmoothFollow>(mainCam, false);
  enable<common::SmoothMouseLook>(mainCam, true);
  if (engine::SceneObject* point = aimPoint(); point && mainCam)
    mainCam->setPositionAndRotation(point->position(), point->rotation());
  if (anime) anime->setBool("Aim", true);
  show(touchPannal, true);
  show(crossHair, true);
  show(fireButton, true);
  if (auto* image = on<engine::Image>(fireModeBtn)) image->overrideSprite = overRideSprite;
  show(gunMesh, true);
}

// Undoes enterShootingMode and also clears what aiming left behind: the cross-hair offset, the
// dummy's pitch and the stream's direction. The stream itself is not stopped here, since firing is
// allowed outside the mode.
void Orvex_PlayerController::leaveShootingMode(bool followAgain) {
  shootingMode = false;
  if (auto* control = userControl()) control->horizontalInput = control->verticalInput = true;
  enable<common::SmoothMouseLook>(mainCam, false);
  if (followAgain) enable<kits::SmoothFollow>(mainCam, true);
  if (anime) anime->setBool("Aim", false);
  show(touchPannal, false);
  show(crossHair, false);
  show(fireButton, false);
  if (auto* image = on<engine::Image>(fireModeBtn)) image->overrideSprite = {};
  show(gunMesh, false);
  // The button has just been hidden, perhaps with a finger still on it, so its press is let go
  // here.
  if (auto* button = on<engine::OnScreenButton>(fireButton)) button->forceRelease();
  // Zero is the screen's centre, the same origin placeCrossHair measures from.
  if (auto* rect = on<engine::UiRect>(crossHair)) rect->position = engine::vec2(0);
  if (dumyUperRotation) dumyUperRotation->setLocalEulerAngles(engine::vec3(0));
  if (bullets) bullets->object().setLocalEulerAngles(engine::vec3(0));
}

void Orvex_PlayerController::onDeactivate() {
  // Firing is checked separately from the mode, because a robot can be shooting while it walks.
  // The rig's follow camera is not switched on again here.
  if (shootingMode) leaveShootingMode(false);
  if (groundShooting) stopFiring();
}

// ---- the aim ray

void Orvex_PlayerController::onPhysicsStep() {
  if (shootingMode) aimAtWhatTheCameraSees();
}

void Orvex_PlayerController::aimAtWhatTheCameraSees() {
  engine::SceneObject* rig = mainCam.get();
  // The rig must hold the camera two levels down, at child 0 of child 0; if either level is
  // missing, no aiming takes place.
  engine::SceneObject* arm = rig ? rig->child(0) : nullptr;
  engine::SceneObject* camera = arm ? arm->child(0) : nullptr;
  if (!camera) return;
  // Cleared first, so a miss does not leave the previous hit's collider in the field. After a miss
  // the cross-hair and the stream keep their last aim.
  hit = {};
  if (!engine::physicsOf(world()).raycast(camera->position(), camera->forward(), &hit, kAimRange,
                                          static_cast<uint32_t>(layerMask)))
    return;
  placeCrossHair(*camera, hit.point);
  if (!bullets) return;
  engine::SceneObject& stream = bullets->object();
  // The stream is turned first because the angle test below reads its new forward. At 79 degrees
  // off the camera's line the aim stands; at 81 it goes back to straight ahead.
  stream.lookAt(hit.point);
  const bool ownSensor = hit.collider && hit.collider->object().name == kPlayerSensor;
  // An aim point behind the robot, or its own sensor, and the gun fires straight ahead.
  if (engine::angleBetween(camera->forward(), stream.forward()) > kWidestAim || ownSensor)
    stream.setLocalEulerAngles(engine::vec3(0));
}

void Orvex_PlayerController::placeCrossHair(engine::SceneObject& camera, engine::vec3 point) {
  auto* rect = on<engine::UiRect>(crossHair);
  auto* lens = camera.get<engine::Camera>();
  if (!rect || !lens) return;
  const engine::UiSystem* ui = world().findSystem<engine::UiSystem>();
  const engine::vec2 screen = ui ? ui->screen() : engine::vec2(1280, 720);
  const engine::ScreenPoint seen = lens->worldToScreenPoint(point, screen);
  // A point behind the lens has no useful place on the screen, so the cross-hair stays where it
  // was.
  if (seen.behind()) return;
  // From the screen's centre in pixels, then in the canvas's units.
  const engine::Canvas* canvas = crossHair->getInParent<engine::Canvas>();
  // Without a canvas above the cross-hair, one pixel counts as one unit.
  const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
  // On a 1280 x 720 screen a point at pixel x 960 is 320 right of centre; at canvas scale 2 that
  // becomes 160 units. A scale of zero or less is replaced by 1 to avoid a bad division.
  rect->position = (seen.pixels - screen * 0.5f) / (scale > 0 ? scale : 1.0f);
}

// ---- the upper body, after the animation has posed it

void Orvex_PlayerController::onLateFrame() {
  // Outside shooting mode the bone is left to the animation. In the mode it must be written every
  // late frame, or the next animated pose would show instead.
  if (!shootingMode) return;
  const float pitch = dumyUperRotation ? dumyUperRotation->eulerAngles().x : 0.0f;
  // Only z follows the pitch, 20 degrees giving 20; x and y keep the values already set in
  // uperBodyRotation.
  uperBodyRotation.z = (pitch + 10) * 40 / 40 - 10;
  if (playerUperBody) playerUperBody->setLocalEulerAngles(uperBodyRotation);
}

}  // namespace orvex
