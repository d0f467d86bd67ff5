/*
 * Adds Vont's shoulder camera, aiming and buttons to the shared robot controller. Entering
 * shooting mode seeds orbitX and orbitY and hangs the camera on the shoulder; from then on each
 * physics step fires the weapons, eases the camera back and lets TouchSwipes turn the orbit angles
 * into rotations. Swipe axes are read per frame but used per physics step, so onLateFrame and
 * TouchSwipes share swipeFrame_ and swipeCarried_ to count each frame's drag once. The game
 * manager supplies the level number and the free roam flag, and without one the button choices
 * that depend on them are skipped.
 */
#include "game/vont/vont_player_controller.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/image.hpp"
#include "game/common/member_of.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_PlayerController, engine::Behaviour, "Vont_PlayerController") {
  using P = Vont_PlayerController;
  using R = common::RobotPlayerController;
  using common::memberOf;
  // Members declared in the shared base are registered through memberOf<P>, Vont's own directly; a
  // field moved between the two classes has to change form here.
  type.field("mainCam", memberOf<P>(&R::mainCam))
      .field("bulletSpawnPoint", memberOf<P>(&R::bulletSpawnPoint))
      .field("gunMesh", memberOf<P>(&R::gunMesh))
      .field("missile", memberOf<P>(&R::missile))
      .field("muzzle", memberOf<P>(&R::muzzle))
      .field("bullets", memberOf<P>(&R::bullets))
      .field("maxOrbitY", &P::maxOrbitY)
      .field("minOrbitY", &P::minOrbitY)
      .field("lerpSmoothing", &P::lerpSmoothing)
      .field("touchSmoothing", &P::touchSmoothing)
      .field("keyTurnSpeed", &P::keyTurnSpeed)
      .field("keyTiltSpeed", &P::keyTiltSpeed)
      .field("tempX", &P::tempX)
      .field("tempY", &P::tempY)
      .field("orbitX", &P::orbitX)
      .field("orbitY", &P::orbitY)
      .field("uperBodyRotation", memberOf<P>(&R::uperBodyRotation))
      .field("uperArmRotation", memberOf<P>(&R::uperArmRotation))
      .field("playerUperBody", memberOf<P>(&R::playerUperBody))
      .field("playerUperArm", memberOf<P>(&R::playerUperArm))
      .field("dummyUperRotation", memberOf<P>(&R::dummyUperRotation))
      .field("shoulderCam", memberOf<P>(&R::shoulderCam))
      .field("crossHair", memberOf<P>(&R::crossHair))
      .field("fireButton", memberOf<P>(&R::fireButton))
      .field("missileButton", memberOf<P>(&R::missileButton))
      .field("touchPannal", &P::touchPannal)
      .field("shootingModeBtn", memberOf<P>(&R::shootingModeBtn))
      .field("tpu", memberOf<P>(&R::tpu))
      .field("missileRate", memberOf<P>(&R::missileRate))
      .field("fireRateSound", memberOf<P>(&R::fireRateSound))
      .field("camShakeBackSpeed", memberOf<P>(&R::camShakeBackSpeed))
      .field("nextFireTime", memberOf<P>(&R::nextFireTime))
      .field("nextFireTimeSound", memberOf<P>(&R::nextFireTimeSound))
      .field("shootingMode", memberOf<P>(&R::shootingMode))
      .field("groundShooting", memberOf<P>(&R::groundShooting))
      .field("shootingFlipFlop", memberOf<P>(&R::shootingFlipFlop))
      .field("leftFootStep", memberOf<P>(&R::leftFootStep))
      .field("rightFootStep", memberOf<P>(&R::rightFootStep));
  type.method("CheckShootingStatus", &P::CheckShootingStatus)
      .method("ActivateShootingMode", memberOf<P>(&R::ActivateShootingMode))
      .method("DeActiveShootingMode", memberOf<P>(&R::DeActiveShootingMode))
      .method("TouchSwipes", &P::TouchSwipes)
      .method("LeftFoot", memberOf<P>(&R::LeftFoot))
      .method("RightFoot", memberOf<P>(&R::RightFoot));
}

namespace {

// Switches the Image component and leaves the object itself active. A null reference or an object
// without an image is ignored.
void setImage(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (!o) return;
  if (auto* image = o->get<engine::Image>()) image->setEnabled(on);
}

// False also when there is no manager, so callers that treat missions differently must test the
// manager separately.
bool inFreeRoam(const Vont_GameManager* manager) { return manager && manager->isFreeMode; }

}  // namespace

void Vont_PlayerController::onFirstFrame() {
  RobotPlayerController::onFirstFrame();
  CheckShootingStatus();
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->DisableSiren();
}

// Passes the level number to the shared button logic. In free roam, or without a manager, the
// shooting mode button stays as it is.
void Vont_PlayerController::CheckShootingStatus() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager || manager->isFreeMode) return;
  showShootingModeButton(manager->levelno);
}

// ---- shooting mode

void Vont_PlayerController::setFireButtons(bool fire, bool missileToo) {
  show(fireButton, fire);
  show(missileButton, missileToo);
}

void Vont_PlayerController::enteredShootingMode() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (manager) {
    show(manager->robToCarBtn, false);
    show(manager->robToBikeBtn, false);
  }
  // Takes the current heading as the starting turn, so the first TouchSwipes does not swing the
  // robot round to an old angle. The tilt starts level.
  orbitX = object().eulerAngles().y;
  orbitY = 0;
  resetKeyRamps();
  setImage(touchPannal, true);
  if (mainCam && shoulderCam) {
    // The parent is set before the local position and rotation, because these are relative to it;
    // zero and the identity quaternion put the camera exactly on the shoulder point.
    mainCam->setParent(shoulderCam.get());
    mainCam->setLocalPosition(engine::vec3(0));
    mainCam->setLocalRotation(engine::quat(1, 0, 0, 0));
  }
  // Free roam gets both buttons, a mission loses the missile button on kShootingLevel, and without
  // a manager neither button is touched.
  if (inFreeRoam(manager))
    setFireButtons(true, true);
  else if (manager)
    setFireButtons(true, manager->levelno != kShootingLevel);
}

void Vont_PlayerController::leftShootingMode() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  // Detaches the camera from the shoulder, so the robot's turning no longer carries it along.
  if (mainCam) mainCam->setParent(nullptr);
  resetKeyRamps();
  if (inFreeRoam(manager)) setFireButtons(true, true);
  setImage(touchPannal, false);
  // On levels 5, 6 and 7 the transformation buttons, hidden on entering shooting mode, are not
  // brought back here.
  if (manager && manager->levelno != 5 && manager->levelno != 6 && manager->levelno != 7) {
    show(manager->robToCarBtn, true);
    show(manager->robToBikeBtn, true);
  }
}

// Clears the key build-up and any drag still waiting for a physics step, so input from before a
// mode change cannot move the aim after it.
void Vont_PlayerController::resetKeyRamps() {
  for (common::KeyTurnRamp* ramp : {&keyTurn_, &keyTilt_, &lookTurn_, &lookTilt_}) ramp->reset();
  swipeCarried_ = engine::vec2(0);
}

// ---- firing, camera return and swipes

void Vont_PlayerController::onPhysicsStep() {
  // Comes before the shootingMode test because the weapons also fire while walking; the camera
  // return and the swipes below belong to shooting mode alone.
  fireWeapons(world().time.fixedTime);
  if (!shootingMode) return;
  if (mainCam) {
    // The share of the remaining offset removed in this step: a step of 0.02 s at a speed of 5
    // gives 0.1. The camera closes in on the shoulder point by ever smaller moves.
    const float t = world().time.stepDelta() * camShakeBackSpeed;
    const engine::vec3 p = mainCam->localPosition();
    mainCam->setLocalPosition(
        engine::vec3(common::lerpClamped(p.x, 0, t), common::lerpClamped(p.y, 0, t), common::lerpClamped(p.z, 0, t)));
  }
  TouchSwipes();
}

void Vont_PlayerController::onLateFrame() {
  RobotPlayerController::onLateFrame();
  const engine::Time& time = world().time;
  if (!shootingMode || swipeFrame_ == time.frameCount) return;
  // No physics step ran this frame: its drag turns the robot on the next one.
  const engine::VirtualInput& in = engine::VirtualInput::get();
  // Adds up over several frames without a step. If frames 10 and 11 have no step and drags of 3
  // and 2, and frame 12 has a drag of 4, its first step uses 4 + 5 = 9.
  swipeCarried_ += engine::vec2(in.axis("HorizontalSwipe"), in.axis("VerticalSwipe"));
  swipeFrame_ = time.frameCount;
}

void Vont_PlayerController::TouchSwipes() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  float h = 0, v = 0;
  // Several physics steps can fall in one frame while the axes still hold the same drag. Only the
  // first step takes it; the later ones run with h and v at zero, so a slow frame does not
  // multiply the swipe.
  if (swipeFrame_ != world().time.frameCount) {
    swipeFrame_ = world().time.frameCount;
    h = in.axis("HorizontalSwipe") + swipeCarried_.x;
    v = in.axis("VerticalSwipe") + swipeCarried_.y;
    swipeCarried_ = engine::vec2(0);
  }
  const float dt = world().time.stepDelta();

  // The target is set anew from the current angle on each step, so what the lerp leaves uncovered
  // is dropped, not caught up later. A drag of 50 at a touchSmoothing of 0.02 aims 1 degree ahead,
  // and the step covers lerpSmoothing * dt of that.
  tempX = orbitX + h * touchSmoothing;
  orbitX = common::lerpClamped(orbitX, tempX, lerpSmoothing * dt);
  // The drag is subtracted because a smaller orbitY aims higher; minOrbitY is therefore the upper
  // limit of the aim.
  tempY = orbitY - v * touchSmoothing;
  orbitY = std::clamp(common::lerpClamped(orbitY, tempY, lerpSmoothing * dt), minOrbitY, maxOrbitY);
  // The steering keys (or the left stick) and the look axes (the right stick,
  // I J K L) turn and tilt as far as they are pushed, keys ramping up while held.
  orbitX += keyTurn_.turnBy("Horizontal", keyTurnSpeed, dt) +
            lookTurn_.turnBy("Joystick Look X", kLookDegreesPerSecond, dt);
  const float tilt = keyTilt_.turnBy("Vertical", keyTiltSpeed, dt) +
                     lookTilt_.turnBy("Joystick Look Y", kLookDegreesPerSecond, dt);
  // Clamped a second time because keys and stick are added after the swipe's clamp: at -19.8 a
  // tilt of 0.5 would give -20.3, and the default limit holds it at -20.
  orbitY = std::clamp(orbitY - tilt, minOrbitY, maxOrbitY);

  // Sets pitch and roll to zero, so the body stays upright; the tilt goes to dummyUperRotation
  // alone, whose other two angles are kept.
  object().setEulerAngles(engine::vec3(0, orbitX, 0));
  if (dummyUperRotation) {
    const engine::vec3 e = dummyUperRotation->eulerAngles();
    dummyUperRotation->setEulerAngles(engine::vec3(orbitY, e.y, e.z));
  }
}

}  // namespace vont
