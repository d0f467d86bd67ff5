/*
 * Moves the object by a new random offset each frame until the timer drops below 0. ShakeCamera
 * overwrites both timer and strength, so a new shake replaces a running one.
 */
#include "game/common/look/shake_object.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

namespace kelda {
ENGINE_REGISTER(Kelda_ShakeObject, engine::Behaviour, "Kelda_ShakeObject") { common::ShakeObject::describe(type); }
}  // namespace kelda

namespace orvex {
ENGINE_REGISTER(Orvex_ShakeObject, engine::Behaviour, "Orvex_ShakeObject") { common::ShakeObject::describe(type); }
}  // namespace orvex

namespace common {
namespace {

// A point spread evenly over the unit disc.
engine::vec2 insideUnitCircle(engine::Random& random) {
  // Without the square root the points would crowd the centre, since area grows with the square of
  // the radius.
  const float radius = std::sqrt(random.value());
  const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void ShakeObject::ShakeCamera(float shakePower, float shakeDuration) {
  shakeTimer = shakeDuration;
  shakeAmount = shakePower;
}

void ShakeObject::onFrame() {
  // A timer of exactly 0 passes, so a duration of 0 still gives a jolt.
  if (shakeTimer < 0) return;
  const engine::vec2 jolt = insideUnitCircle(engine::Random::global()) * shakeAmount;
  object().setPosition(object().position() + engine::vec3(jolt.x, jolt.y, 0));
  shakeTimer -= world().time.deltaTime;
}

}  // namespace common
