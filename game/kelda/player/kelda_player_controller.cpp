/*
 * Adds Kelda's aim camera to the shared robot controller. Each frame fires the weapons through the
 * base class and, while shootingMode is set, lets followAim line the robot up with the main
 * camera. The enter and leave overrides set up and undo the walk lock, the swipe hint and the
 * mouse look, and the two weapon overrides turn launches and shot sounds into camera shakes.
 */
#include "game/kelda/player/kelda_player_controller.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/kelda/player/kelda_look_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_PlayerController, engine::Behaviour, "Kelda_PlayerController") {
  using P = Kelda_PlayerController;
  using R = common::RobotPlayerController;
  using common::memberOf;
  // normalCam and handSwipeImg are declared in this class; the other members belong to R, and a
  // pointer to one keeps R as its class, so memberOf<P> adapts it for P's builder.
  type.field("anime", memberOf<P>(&R::anime))
      .field("mainCam", memberOf<P>(&R::mainCam))
      .field("dummyUperRotation", memberOf<P>(&R::dummyUperRotation))
      .field("normalCam", &P::normalCam)
      .field("shoulderCam", memberOf<P>(&R::shoulderCam))
      .field("playerUperBody", memberOf<P>(&R::playerUperBody))
      .field("playerUperArm", memberOf<P>(&R::playerUperArm))
      .field("uperBodyRotation", memberOf<P>(&R::uperBodyRotation))
      .field("uperArmRotation", memberOf<P>(&R::uperArmRotation))
      .field("bullets", memberOf<P>(&R::bullets))
      .field("muzzle", memberOf<P>(&R::muzzle))
      .field("missile", memberOf<P>(&R::missile))
      .field("bulletSpawnPoint", memberOf<P>(&R::bulletSpawnPoint))
      .field("gunMesh", memberOf<P>(&R::gunMesh))
      .field("crossHair", memberOf<P>(&R::crossHair))
      .field("fireButton", memberOf<P>(&R::fireButton))
      .field("missileButton", memberOf<P>(&R::missileButton))
      .field("handSwipeImg", &P::handSwipeImg)
      .field("shootingModeBtn", memberOf<P>(&R::shootingModeBtn))
      .field("tpu", memberOf<P>(&R::tpu))
      .field("missileRate", memberOf<P>(&R::missileRate))
      .field("fireRateSound", memberOf<P>(&R::fireRateSound))
      .field("nextFireTime", memberOf<P>(&R::nextFireTime))
      .field("nextFireTimeSound", memberOf<P>(&R::nextFireTimeSound))
      .field("camShakeBackSpeed", memberOf<P>(&R::camShakeBackSpeed))
      .field("shootingMode", memberOf<P>(&R::shootingMode))
      .field("groundShooting", memberOf<P>(&R::groundShooting))
      .field("shootingFlipFlop", memberOf<P>(&R::shootingFlipFlop))
      .field("myAudio", memberOf<P>(&R::myAudio))
      .field("leftFootStep", memberOf<P>(&R::leftFootStep))
      .field("rightFootStep", memberOf<P>(&R::rightFootStep));
  type.method("CheckShootingStatus", &P::CheckShootingStatus)
      .method("ActivateShootingMode", memberOf<P>(&R::ActivateShootingMode))
      .method("DeActiveShootingMode", memberOf<P>(&R::DeActiveShootingMode))
      .method("HandSwipe", &P::HandSwipe)
      .method("LeftFoot", memberOf<P>(&R::LeftFoot))
      .method("RightFoot", memberOf<P>(&R::RightFoot));
}

void Kelda_PlayerController::onFirstFrame() {
  RobotPlayerController::onFirstFrame();
  normalCam = dummyUperRotation ? dummyUperRotation->child(0) : nullptr;
  CheckShootingStatus();
}

void Kelda_PlayerController::CheckShootingStatus() {
  const common::MissionManager* mission = common::MissionManager::current();
  // Without a mission manager the level number passed on is -1.
  showShootingModeButton(mission ? mission->levelno : -1);
}

// ---- weapons and the aim camera, every frame

void Kelda_PlayerController::onFrame() {
  fireWeapons(world().time.time);
  if (shootingMode) followAim();
}

void Kelda_PlayerController::followAim() {
  if (!mainCam) return;
  if (shoulderCam) {
    // The share of the remaining gap closed this frame: at speed 10 and 0.02 s it is 0.2, so a
    // camera 0.05 off ends 0.04 off. From 0.1 s upwards the share reaches 1, and the clamp keeps
    // the camera from passing the shoulder point.
    const float t = world().time.deltaTime * camShakeBackSpeed;
    const engine::vec3 p = mainCam->position();
    const engine::vec3 to = shoulderCam->position();
    mainCam->setPosition(engine::vec3(common::lerpClamped(p.x, to.x, t), common::lerpClamped(p.y, to.y, t),
                                      common::lerpClamped(p.z, to.z, t)));
  }
  const engine::vec3 aim = mainCam->eulerAngles();
  // Takes the heading only: pitch and roll are zeroed, so the robot stays upright while the camera
  // looks up or down.
  object().setEulerAngles(engine::vec3(0, aim.y, 0));
  if (dummyUperRotation) {
    const engine::vec3 e = dummyUperRotation->eulerAngles();
    dummyUperRotation->setEulerAngles(engine::vec3(aim.x, e.y, e.z));
  }
}

// The shake values are set, not added: a shot sounding during a missile's jolt replaces 0.2 s and
// 0.05 with 0.1 s and 0.025.
void Kelda_PlayerController::missileLaunched() { shakeCamera(mainCam, kMissileShakeTimer, kMissileShakeAmount); }

void Kelda_PlayerController::shotSounded() { shakeCamera(mainCam, kShotShakeTimer, kShotShakeAmount); }

// ---- shooting mode

void Kelda_PlayerController::enteredShootingMode() {
  // The walking keys aim now (the look controller turns and tilts by them); the robot stands.
  if (tpu) tpu->verticalInput = false;
  show(handSwipeImg, true);
  invoke("HandSwipe", kSwipeHintSeconds);
  enableMouseLook(mainCam, true);
  // Sets the starting aim as well as the place; afterwards followAim corrects the position alone
  // and leaves the rotation to the mouse look.
  if (mainCam && shoulderCam) mainCam->setPositionAndRotation(shoulderCam->position(), shoulderCam->rotation());
  show(fireButton, true);
  show(missileButton, true);
}

void Kelda_PlayerController::leftShootingMode() {
  if (tpu) tpu->verticalInput = true;
  // Drops a hide call still waiting from this visit. Entering at 0 s, leaving at 2 s and entering
  // again at 3 s would otherwise hide the new hint at 4 s, after one second instead of four.
  cancelInvoke("HandSwipe");
  show(handSwipeImg, false);
  enableMouseLook(mainCam, false);
}

void Kelda_PlayerController::HandSwipe() { show(handSwipeImg, false); }

}  // namespace kelda
