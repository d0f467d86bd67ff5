/*
 * Runs the robot's weapons, its shooting-mode toggle and the upper-body pose that goes with
 * aiming. Two flags steer the mode: shootingFlipFlop says which way the next toggle goes,
 * shootingMode whether the late frame poses the bones. Weapon input is polled when fireWeapons is
 * called, and the hooks for a game's own steps run inside the shared sequences. Object and
 * component references are tested before use, so a robot lacking some of them skips those steps.
 */
#include "game/common/player/robot_player_controller.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_user_control.hpp"

namespace common {

namespace {

void forceRelease(const engine::Ref<engine::SceneObject>& o) {
  if (!o) return;
  if (auto* button = o->get<engine::OnScreenButton>()) button->forceRelease();
}

void followCamera(const engine::Ref<engine::SceneObject>& camera, bool on) {
  if (!camera) return;
  if (auto* follow = camera->get<kits::SmoothFollow>()) follow->setEnabled(on);
}

}  // namespace

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void RobotPlayerController::show(const ObjectRef& o, bool on) const {
  if (o) o->setActive(on);
}

void RobotPlayerController::onFirstFrame() {
  anime = object().get<engine::Animator>();
  myAudio = object().get<engine::AudioSource>();
  // Replaces whatever shoulderCam held before; without the dummy it becomes null.
  shoulderCam = dummyUperRotation ? dummyUperRotation->child(1) : nullptr;
  tpu = object().get<kits::ThirdPersonUserControl>();
}

void RobotPlayerController::showShootingModeButton(int levelno) {
  // Stored before it is read below, so the button already shows in the shooting level itself.
  if (levelno == kShootingLevel) launch::keys::ShootingStatus.set(1);
  show(shootingModeBtn, launch::keys::ShootingStatus.get() != 0);
}

// ---- shooting mode

void RobotPlayerController::setAiming(bool on) {
  if (!anime) return;
  anime->setLayerWeight(1, on ? 1.0f : 0.0f);
  anime->setBool("Aim", on);
}

void RobotPlayerController::ActivateShootingMode() {
  if (shootingFlipFlop)
    enterShootingMode();
  else
    leaveShootingMode();
}

void RobotPlayerController::enterShootingMode() {
  shootingFlipFlop = false;
  shootingMode = true;
  setAiming(true);
  if (tpu) tpu->horizontalInput = false;
  followCamera(mainCam, false);
  if (muzzle) muzzle->stop();
  show(gunMesh, true);
  show(crossHair, true);
  enteredShootingMode();
}

void RobotPlayerController::leaveShootingMode() {
  shootingFlipFlop = true;
  shootingMode = false;
  setAiming(false);
  if (tpu) tpu->horizontalInput = true;
  followCamera(mainCam, true);
  // Released before they are hidden below, so that a finger still on a button does not leave its
  // input held.
  forceRelease(fireButton);
  forceRelease(missileButton);
  show(gunMesh, false);
  show(crossHair, false);
  show(fireButton, false);
  show(missileButton, false);
  // Both local turns go back to zero, so the aim of this session does not carry over into the
  // next.
  if (dummyUperRotation) dummyUperRotation->setLocalEulerAngles(engine::vec3(0));
  if (bullets) bullets->object().setLocalEulerAngles(engine::vec3(0));
  leftShootingMode();
}

void RobotPlayerController::DeActiveShootingMode() {
  shootingMode = false;
  setAiming(false);
}

// ---- weapons

void RobotPlayerController::fireWeapons(double now) {
  fireBullets();
  fireMissile(now);
  playShotSound(now);
}

void RobotPlayerController::fireBullets() {
  const bool held = engine::VirtualInput::get().held("FireBullets");
  // Acts only when the button changes: groundShooting holds the last state, so the effects start
  // once per press and stop once per release instead of restarting every frame.
  if (held == groundShooting) return;
  groundShooting = held;
  if (anime) anime->setBool("Shoot", held);
  for (auto* effect : {bullets.get(), muzzle.get()}) {
    if (!effect) continue;
    if (held)
      effect->play();
    else
      effect->stop();
  }
}

void RobotPlayerController::fireMissile(double now) {
  if (!engine::VirtualInput::get().pressed("FireMissile")) return;
  // With missileRate 2 and nextFireTime 0 the first launch needs now > 2. A launch at 2.5 leaves
  // nextFireTime at 4.5, so the next one needs now > 6.5. A press that comes too early is dropped,
  // not queued.
  if (!(now > nextFireTime + missileRate)) return;
  nextFireTime = static_cast<float>(now);
  // The hook runs and the beat is spent even when there is no missile template or spawn point.
  missileLaunched();
  if (missile && bulletSpawnPoint)
    world().instantiate(missile.root(), bulletSpawnPoint->position(), bulletSpawnPoint->rotation());
  nextFireTime += missileRate;
}

void RobotPlayerController::playShotSound(double now) {
  if (!engine::VirtualInput::get().held("FireBullets")) return;
  // At fireRateSound 0.2 a held button sounds at most once in 0.4 seconds. Letting go does not
  // reset the beat, so quick repeated presses sound no sooner.
  if (!(now > nextFireTimeSound + fireRateSound)) return;
  nextFireTimeSound = static_cast<float>(now);
  shotSounded();
  if (bullets)
    if (auto* sound = bullets->object().get<engine::AudioSource>()) sound->play();
  nextFireTimeSound += fireRateSound;
}

// ---- upper-body pose: after the animation, so it overrides the walk's pose of the two bones

void RobotPlayerController::onLateFrame() {
  if (!shootingMode) return;
  // The dummy's x angle drives the bone's z angle; x and y keep the values set on the component.
  uperBodyRotation.z = dummyUperRotation ? dummyUperRotation->eulerAngles().x : 0.0f;
  if (playerUperBody) playerUperBody->setLocalEulerAngles(uperBodyRotation);
  if (playerUperArm) playerUperArm->setLocalEulerAngles(uperArmRotation);
}

// ---- footsteps

void RobotPlayerController::LeftFoot() {
  if (myAudio && leftFootStep) myAudio->playOneShot(leftFootStep);
}

void RobotPlayerController::RightFoot() {
  if (myAudio && rightFootStep) myAudio->playOneShot(rightFootStep);
}

}  // namespace common
