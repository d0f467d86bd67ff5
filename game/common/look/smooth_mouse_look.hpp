#pragma once
// The aim camera's look controller: turns the rig it sits on by the look values
// of the input mapping on the same object, smoothed, with the pitch held within
// ±85 degrees and no roll. It is switched on and off by enabling it (shooting
// mode does this). For its first second after being switched on the look input
// is ignored, so the touch that switched the aim on does not also turn it.
//
// While it is on and the game runs, it locks and hides the pointer. It gives
// the pointer back (unlocked and shown) when it is switched off, while the game
// is paused at time scale 0, and while the cursor is released: a game releases
// it when a dialog or an end panel shows (releaseCursor), so the mouse can click
// there even where the game keeps running under the panel, and captures it again
// when play resumes.
//
// The steering keys (or the left stick) aim too: "Horizontal" turns and
// "Vertical" tilts (forward tilts up), as far as they are pushed, up to
// keyTurnSpeed and keyTiltSpeed (degrees a second). Keys start slowly and build
// up to those rates while held (KeyTurnRamp), so a tap aims finely; a stick
// turns at its push times the rate at once. They are not held back in the
// first second, since no touch on the screen gives them.
//
// Both mission games with an over-the-shoulder aim carry it, each under its own
// name (Kelda_SmoothMouseLook, Orvex_SmoothMouseLook); each looks for its own
// game's input mapping.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "game/common/look/input_control.hpp"
#include "game/common/look/key_turn_ramp.hpp"
#include "game/common/member_of.hpp"

namespace engine {
class World;
}

namespace common {

class SmoothMouseLook : public engine::Behaviour {
 public:
  engine::Ref<InputControl> InputComponent;  // taken on activation
  float sensitivity = 4;                      // copied to sensitivityAmt on activation
  float sensitivityAmt = 4;
  float minimumX = -360, maximumX = 360;  // yaw limits, degrees
  float minimumY = -85, maximumY = 85;    // pitch limits, degrees
  float rotationX = 0, rotationY = 0;     // accumulated yaw and pitch
  engine::quat xQuaternion{1, 0, 0, 0}, yQuaternion{1, 0, 0, 0};
  float inputY = 0;           // the pitch in use (rotationY + recoilY)
  float horizontalDelta = 0;  // yaw change of the last frame
  float smoothSpeed = 0.35f;
  float keyTurnSpeed = 110, keyTiltSpeed = 50;  // degrees a second, once a key is held 0.6 s
  float playerMovedTime = 0;  // no smoothing until 0.1 s after this time
  engine::quat originalRotation{1, 0, 0, 0};  // yaw-only rotation of the rig at activation
  engine::Ref<engine::SceneObject> myTransform;  // the rig being turned; taken on activation
  float recoilX = 0, recoilY = 0;
  bool dzAiming = false;  // look input ignored while set
  bool invertVerticalLook = false;
  bool thirdPerson = false;  // compute the angles but leave the rig alone
  // Kept for scene files; nothing reads them.
  engine::Ref<engine::SceneObject> playerObj;
  bool tpIdleCamRotate = false;
  // The pointer is given back and the rig holds still (a dialog shows).
  bool cursorReleased = false;

  static constexpr float kIgnoredAfterActivation = 1;  // seconds
  static constexpr float kSmoothingDelay = 0.1f;        // seconds after playerMovedTime

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  void EnableTouch();
  void ReleaseCursor();
  void CaptureCursor();

  // Releases (or captures again) the cursor of every look controller in
  // `world`, on or off: what a game calls when a dialog or end panel shows and
  // when play resumes.
  static void releaseCursor(engine::World& world, bool released = true);

  // The remainder of `angle` divided by 360 (keeping its sign), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  template <class T>
  static void describe(engine::TypeBuilder<T>& type);

 protected:
  // The input mapping on this object that belongs to the same game.
  virtual InputControl* findInput() const { return object().get<InputControl>(); }

 private:
  void freeCursor();
  void turnByKeys(float dt);
  void turnRig();

  KeyTurnRamp turnRamp_, tiltRamp_;
};

template <class T>
void SmoothMouseLook::describe(engine::TypeBuilder<T>& type) {
  using L = SmoothMouseLook;
  type.field("InputComponent", memberOf<T>(&L::InputComponent))
      .field("sensitivity", memberOf<T>(&L::sensitivity))
      .field("sensitivityAmt", memberOf<T>(&L::sensitivityAmt))
      .field("minimumX", memberOf<T>(&L::minimumX))
      .field("maximumX", memberOf<T>(&L::maximumX))
      .field("minimumY", memberOf<T>(&L::minimumY))
      .field("maximumY", memberOf<T>(&L::maximumY))
      .field("rotationX", memberOf<T>(&L::rotationX))
      .field("rotationY", memberOf<T>(&L::rotationY))
      .field("xQuaternion", memberOf<T>(&L::xQuaternion))
      .field("yQuaternion", memberOf<T>(&L::yQuaternion))
      .field("inputY", memberOf<T>(&L::inputY))
      .field("horizontalDelta", memberOf<T>(&L::horizontalDelta))
      .field("smoothSpeed", memberOf<T>(&L::smoothSpeed))
      .field("keyTurnSpeed", memberOf<T>(&L::keyTurnSpeed))
      .field("keyTiltSpeed", memberOf<T>(&L::keyTiltSpeed))
      .field("playerMovedTime", memberOf<T>(&L::playerMovedTime))
      .field("originalRotation", memberOf<T>(&L::originalRotation))
      .field("myTransform", memberOf<T>(&L::myTransform))
      .field("recoilX", memberOf<T>(&L::recoilX))
      .field("recoilY", memberOf<T>(&L::recoilY))
      .field("dzAiming", memberOf<T>(&L::dzAiming))
      .field("invertVerticalLook", memberOf<T>(&L::invertVerticalLook))
      .field("thirdPerson", memberOf<T>(&L::thirdPerson))
      .field("playerObj", memberOf<T>(&L::playerObj))
      .field("tpIdleCamRotate", memberOf<T>(&L::tpIdleCamRotate))
      .field("cursorReleased", memberOf<T>(&L::cursorReleased))
      .method("EnableTouch", memberOf<T>(&L::EnableTouch))
      .method("ReleaseCursor", memberOf<T>(&L::ReleaseCursor))
      .method("CaptureCursor", memberOf<T>(&L::CaptureCursor));
}

}  // namespace common

namespace kelda {
class Kelda_SmoothMouseLook : public common::SmoothMouseLook {
 protected:
  common::InputControl* findInput() const override { return object().get<Kelda_InputControl>(); }
};
}  // namespace kelda

namespace orvex {
class Orvex_SmoothMouseLook : public common::SmoothMouseLook {
 protected:
  common::InputControl* findInput() const override { return object().get<Orvex_InputControl>(); }
};
}  // namespace orvex
