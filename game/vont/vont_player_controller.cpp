#include "game/vont/vont_player_controller.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/image.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_user_control.hpp"

namespace vont {

ENGINE_REGISTER(Vont_PlayerController, engine::Behaviour, "Vont_PlayerController") {
  using P = Vont_PlayerController;
  type.field("mainCam", &P::mainCam)
      .field("bulletSpawnPoint", &P::bulletSpawnPoint)
      .field("gunMesh", &P::gunMesh)
      .field("missile", &P::missile)
      .field("muzzle", &P::muzzle)
      .field("bullets", &P::bullets)
      .field("maxOrbitY", &P::maxOrbitY)
      .field("minOrbitY", &P::minOrbitY)
      .field("lerpSmoothing", &P::lerpSmoothing)
      .field("touchSmoothing", &P::touchSmoothing)
      .field("tempX", &P::tempX)
      .field("tempY", &P::tempY)
      .field("orbitX", &P::orbitX)
      .field("orbitY", &P::orbitY)
      .field("uperBodyRotation", &P::uperBodyRotation)
      .field("uperArmRotation", &P::uperArmRotation)
      .field("playerUperBody", &P::playerUperBody)
      .field("playerUperArm", &P::playerUperArm)
      .field("dummyUperRotation", &P::dummyUperRotation)
      .field("shoulderCam", &P::shoulderCam)
      .field("crossHair", &P::crossHair)
      .field("fireButton", &P::fireButton)
      .field("missileButton", &P::missileButton)
      .field("touchPannal", &P::touchPannal)
      .field("shootingModeBtn", &P::shootingModeBtn)
      .field("tpu", &P::tpu)
      .field("missileRate", &P::missileRate)
      .field("fireRateSound", &P::fireRateSound)
      .field("camShakeBackSpeed", &P::camShakeBackSpeed)
      .field("nextFireTime", &P::nextFireTime)
      .field("nextFireTimeSound", &P::nextFireTimeSound)
      .field("shootingMode", &P::shootingMode)
      .field("groundShooting", &P::groundShooting)
      .field("shootingFlipFlop", &P::shootingFlipFlop)
      .field("leftFootStep", &P::leftFootStep)
      .field("rightFootStep", &P::rightFootStep);
  type.method("CheckShootingStatus", &P::CheckShootingStatus)
      .method("ActivateShootingMode", &P::ActivateShootingMode)
      .method("DeActiveShootingMode", &P::DeActiveShootingMode)
      .method("TouchSwipes", &P::TouchSwipes)
      .method("LeftFoot", &P::LeftFoot)
      .method("RightFoot", &P::RightFoot);
}

namespace {

// The level in which the robot first meets enemies it shoots without missiles;
// reaching it shows the shooting-mode button from then on, in both robot games.
constexpr int kShootingLevel = 6;

void show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void setImage(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (!o) return;
  if (auto* image = o->get<engine::Image>()) image->setEnabled(on);
}

void forceRelease(const engine::Ref<engine::SceneObject>& o) {
  if (!o) return;
  if (auto* button = o->get<engine::OnScreenButton>()) button->forceRelease();
}

bool inFreeRoam(const Vont_GameManager* manager) { return manager && manager->isFreeMode; }

}  // namespace

void Vont_PlayerController::onFirstFrame() {
  anim_ = object().get<engine::Animator>();
  audio_ = object().get<engine::AudioSource>();
  shoulderCam = dummyUperRotation ? dummyUperRotation->child(1) : nullptr;
  tpu = object().get<kits::ThirdPersonUserControl>();
  CheckShootingStatus();
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->DisableSiren();
}

void Vont_PlayerController::CheckShootingStatus() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager || manager->isFreeMode) return;
  if (manager->levelno == kShootingLevel) launch::keys::ShootingStatus.set(1);
  show(shootingModeBtn, launch::keys::ShootingStatus.get() != 0);
}

// ---- shooting mode

void Vont_PlayerController::setAiming(bool on) {
  if (!anim_) return;
  anim_->setLayerWeight(1, on ? 1.0f : 0.0f);
  anim_->setBool("Aim", on);
}

void Vont_PlayerController::setFireButtons(bool fire, bool missileToo) {
  show(fireButton, fire);
  show(missileButton, missileToo);
}

void Vont_PlayerController::ActivateShootingMode() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (shootingFlipFlop)
    enterShootingMode(manager);
  else
    leaveShootingMode(manager);
}

void Vont_PlayerController::enterShootingMode(Vont_GameManager* manager) {
  if (manager) {
    show(manager->robToCarBtn, false);
    show(manager->robToBikeBtn, false);
  }
  shootingFlipFlop = false;
  shootingMode = true;
  setAiming(true);

  orbitX = object().eulerAngles().y;
  orbitY = 0;
  if (tpu) tpu->horizontalInput = false;

  setImage(touchPannal, true);

  if (mainCam) {
    if (auto* follow = mainCam->get<kits::SmoothFollow>()) follow->setEnabled(false);
    if (shoulderCam) {
      mainCam->setParent(shoulderCam.get());
      mainCam->setLocalPosition(engine::vec3(0));
      mainCam->setLocalRotation(engine::quat(1, 0, 0, 0));
    }
  }

  if (muzzle) muzzle->stop();
  show(gunMesh, true);
  show(crossHair, true);

  if (inFreeRoam(manager))
    setFireButtons(true, true);
  else if (manager)
    setFireButtons(true, manager->levelno != kShootingLevel);
}

void Vont_PlayerController::leaveShootingMode(Vont_GameManager* manager) {
  shootingFlipFlop = true;
  shootingMode = false;
  setAiming(false);

  if (tpu) tpu->horizontalInput = true;

  if (mainCam) {
    mainCam->setParent(nullptr);
    if (auto* follow = mainCam->get<kits::SmoothFollow>()) follow->setEnabled(true);
  }

  forceRelease(fireButton);
  forceRelease(missileButton);

  show(gunMesh, false);
  show(crossHair, false);
  setFireButtons(false, false);
  if (inFreeRoam(manager)) setFireButtons(true, true);

  setImage(touchPannal, false);

  if (manager && manager->levelno != 5 && manager->levelno != 6 && manager->levelno != 7) {
    show(manager->robToCarBtn, true);
    show(manager->robToBikeBtn, true);
  }

  if (dummyUperRotation) dummyUperRotation->setLocalEulerAngles(engine::vec3(0));
  if (bullets) bullets->object().setLocalEulerAngles(engine::vec3(0));
}

void Vont_PlayerController::DeActiveShootingMode() {
  shootingMode = false;
  setAiming(false);
}

// ---- firing, camera return and swipes

void Vont_PlayerController::onPhysicsStep() {
  const double now = world().time.fixedTime;
  fireBullets();
  fireMissile(now);
  playShotSound(now);
  if (!shootingMode) return;
  if (mainCam) {
    const float t = world().time.stepDelta() * camShakeBackSpeed;
    const engine::vec3 p = mainCam->localPosition();
    mainCam->setLocalPosition(engine::vec3(lerp(p.x, 0, t), lerp(p.y, 0, t), lerp(p.z, 0, t)));
  }
  TouchSwipes();
}

void Vont_PlayerController::fireBullets() {
  const bool held = engine::VirtualInput::get().held("FireBullets");
  if (held == groundShooting) return;
  groundShooting = held;
  if (anim_) anim_->setBool("Shoot", held);
  for (auto* effect : {bullets.get(), muzzle.get()}) {
    if (!effect) continue;
    if (held)
      effect->play();
    else
      effect->stop();
  }
}

void Vont_PlayerController::fireMissile(double now) {
  if (!engine::VirtualInput::get().pressed("FireMissile")) return;
  if (!(now > nextFireTime + missileRate)) return;
  nextFireTime = static_cast<float>(now);
  if (missile && bulletSpawnPoint)
    world().instantiate(missile.root(), bulletSpawnPoint->position(), bulletSpawnPoint->rotation());
  nextFireTime += missileRate;
}

void Vont_PlayerController::playShotSound(double now) {
  if (!engine::VirtualInput::get().held("FireBullets")) return;
  if (!(now > nextFireTimeSound + fireRateSound)) return;
  nextFireTimeSound = static_cast<float>(now);
  if (bullets)
    if (auto* sound = bullets->object().get<engine::AudioSource>()) sound->play();
  nextFireTimeSound += fireRateSound;
}

void Vont_PlayerController::TouchSwipes() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  const float h = in.axis("HorizontalSwipe");
  const float v = in.axis("VerticalSwipe");
  const float dt = world().time.stepDelta();

  tempX = orbitX + h * touchSmoothing;
  orbitX = lerp(orbitX, tempX, lerpSmoothing * dt);
  tempY = orbitY - v * touchSmoothing;
  orbitY = std::clamp(lerp(orbitY, tempY, lerpSmoothing * dt), minOrbitY, maxOrbitY);

  object().setEulerAngles(engine::vec3(0, orbitX, 0));
  if (dummyUperRotation) {
    const engine::vec3 e = dummyUperRotation->eulerAngles();
    dummyUperRotation->setEulerAngles(engine::vec3(orbitY, e.y, e.z));
  }
}

// ---- upper-body pose

void Vont_PlayerController::onLateFrame() {
  if (!shootingMode) return;
  const float x = dummyUperRotation ? dummyUperRotation->eulerAngles().x : 0.0f;
  uperBodyRotation.z = ((x + 10) * 40 / 40) - 10;
  if (playerUperBody) playerUperBody->setLocalEulerAngles(uperBodyRotation);
  if (playerUperArm) playerUperArm->setLocalEulerAngles(uperArmRotation);
}

// ---- footsteps

void Vont_PlayerController::LeftFoot() {
  if (audio_ && leftFootStep) audio_->playOneShot(leftFootStep);
}

void Vont_PlayerController::RightFoot() {
  if (audio_ && rightFootStep) audio_->playOneShot(rightFootStep);
}

}  // namespace vont
