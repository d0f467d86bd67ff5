/*
 * Keeps running yaw and pitch totals, adds look input, key turns and recoil, limits them and turns
 * the rig toward the result. Activation fetches the input mapping and the rig and records the
 * starting yaw that later rotations build on; deactivation clears the totals and gives the pointer
 * back. A released cursor or a stopped clock ends the frame before anything turns.
 */
#include "game/common/look/smooth_mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/cursor.hpp"
#include "engine/physics/rigidbody.hpp"

namespace kelda {
ENGINE_REGISTER(Kelda_SmoothMouseLook, engine::Behaviour, "Kelda_SmoothMouseLook") {
  common::SmoothMouseLook::describe(type);
}
}  // namespace kelda

namespace orvex {
ENGINE_REGISTER(Orvex_SmoothMouseLook, engine::Behaviour, "Orvex_SmoothMouseLook") {
  common::SmoothMouseLook::describe(type);
}
}  // namespace orvex

namespace common {
namespace {

// The signed shortest turn from `from` to `to`, in (-180, 180].
float deltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::releaseCursor(engine::World& world, bool released) {
  for (SmoothMouseLook* look : world.findObjectsOfType<SmoothMouseLook>(true)) {
    if (released)
      look->ReleaseCursor();
    else
      look->CaptureCursor();
  }
}

void SmoothMouseLook::ReleaseCursor() {
  cursorReleased = true;
  freeCursor();
}

// Only clears the flag; the next running onFrame locks and hides the pointer.
void SmoothMouseLook::CaptureCursor() { cursorReleased = false; }

void SmoothMouseLook::EnableTouch() { dzAiming = false; }

void SmoothMouseLook::freeCursor() {
  engine::Cursor::setLockState(engine::CursorLock::none);
  engine::Cursor::setVisible(true);
}

void SmoothMouseLook::onActivate() {
  InputComponent = findInput();
  myTransform = &object();
  if (auto* body = object().get<engine::Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = engine::fromEuler({0, object().eulerAngles().y, 0});
  sensitivityAmt = sensitivity;
  if (!cursorReleased) engine::Cursor::setVisible(false);
  dzAiming = true;
  // Each switch-on ignores its own first second, whatever an earlier one scheduled.
  cancelInvoke("EnableTouch");
  invoke("EnableTouch", kIgnoredAfterActivation);
}

void SmoothMouseLook::onDeactivate() {
  rotationX = rotationY = inputY = horizontalDelta = recoilX = recoilY = 0;
  turnRamp_.reset();
  tiltRamp_.reset();
  freeCursor();
}

void SmoothMouseLook::onFrame() {
  const engine::Time& time = world().time;
  if (cursorReleased || time.timeScale <= 0 || time.smoothDeltaTime <= 0) {
    // A key held through a pause starts its ramp again afterwards.
    turnRamp_.reset();
    tiltRamp_.reset();
    freeCursor();
    return;
  }
  engine::Cursor::setLockState(engine::CursorLock::locked);
  engine::Cursor::setVisible(false);

  const float lookX = InputComponent ? InputComponent->lookX : 0.0f;
  const float lookY = InputComponent ? InputComponent->lookY : 0.0f;
  const float scale = sensitivityAmt * time.timeScale;
  const float oldRotationX = rotationX;
  if (!dzAiming) {
    rotationX += lookX * scale;
    rotationY += (invertVerticalLook ? -lookY : lookY) * scale;
  }
  turnByKeys(time.deltaTime);
  // Recoil beyond the room left under the limit is folded into rotationY, which keeps their sum
  // until the clamp below.
  if (recoilY > maximumY - lookY * scale) {
    rotationY += recoilY;
    recoilY = 0;
  }
  if (recoilX > maximumX - lookX * scale) {
    rotationX += recoilX;
    recoilX = 0;
  }
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  // Shifting both limits by the recoil keeps the sum in range: with a recoil of 5 and a maximum of
  // 85, rotationY stops at 80.
  rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
  inputY = rotationY + recoilY;

  xQuaternion = glm::angleAxis(glm::radians(rotationX + recoilX), engine::kUp);
  // About the world's left axis, so a positive pitch looks up.
  yQuaternion = glm::angleAxis(glm::radians(rotationY + recoilY), -engine::kRight);
  // Wrapping can take the yaw from 350 to 10, which counts here as a turn of 20, not -340.
  horizontalDelta = deltaAngle(oldRotationX, rotationX);
  if (!thirdPerson && myTransform) turnRig();
}

void SmoothMouseLook::turnByKeys(float dt) {
  rotationX += turnRamp_.turnBy("Horizontal", keyTurnSpeed, dt);
  rotationY += tiltRamp_.turnBy("Vertical", keyTiltSpeed, dt);
}

void SmoothMouseLook::turnRig() {
  const engine::Time& time = world().time;
  // The rightmost factor applies first, so the pitch is carried round by the yaw and the horizon
  // stays level.
  const engine::quat target = originalRotation * xQuaternion * yQuaternion;
  engine::SceneObject& rig = *myTransform;
  // onFrame has already returned for a time scale of 0 or less, so the division below never meets
  // zero.
  if (time.time > playerMovedTime + kSmoothingDelay) {
    // The same settling whatever the frame rate and the time scale.
    const float t = std::clamp(smoothSpeed * time.smoothDeltaTime * 60 / time.timeScale, 0.0f, 1.0f);
    rig.setRotation(glm::slerp(rig.rotation(), target, t));
  } else {
    rig.setRotation(target);
  }
  // Blending between two rotations can bring in some roll, so it is zeroed after each turn.
  const engine::vec3 euler = rig.eulerAngles();
  rig.setEulerAngles({euler.x, euler.y, 0});
}

}  // namespace common
