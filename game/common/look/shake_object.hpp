#pragma once
// A jolt for the aim camera when a gun fires: while shakeTimer is 0 or more the
// object is knocked by a random offset of up to shakeAmount on its world x and
// y each frame, and the timer runs down by the frame time. The object is not
// moved back; its owner pulls it back to its place (the robot's shooting mode
// moves the camera toward its aim point every frame).
//
// Both mission games with an over-the-shoulder aim carry it, each under its own
// name (Kelda_ShakeObject, Orvex_ShakeObject).

#include "engine/core/component.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace common {

class ShakeObject : public engine::Behaviour {
 public:
  float shakeTimer = 0;   // seconds of shaking left
  float shakeAmount = 0;  // radius of the jolt

  void onFrame() override;

  // Shakes by up to `shakePower` for `shakeDuration` seconds.
  void ShakeCamera(float shakePower, float shakeDuration);

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("shakeTimer", memberOf<T>(&ShakeObject::shakeTimer))
        .field("shakeAmount", memberOf<T>(&ShakeObject::shakeAmount));
  }
};

}  // namespace common

namespace kelda {
class Kelda_ShakeObject : public common::ShakeObject {};
}  // namespace kelda

namespace orvex {
class Orvex_ShakeObject : public common::ShakeObject {};
}  // namespace orvex
