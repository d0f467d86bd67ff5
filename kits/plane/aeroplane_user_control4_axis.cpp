#include "kits/plane/aeroplane_user_control4_axis.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/attitude.hpp"

namespace kits {

namespace {
// Degrees the plane climbs (negative: descends): of its path once it flies, else of its nose.
float climbOf(const AeroplaneController& plane) {
  const engine::Rigidbody* body = plane.rigidbody.get();
  const engine::vec3 v = body ? body->velocity() : engine::vec3(0);
  const engine::vec3 along = glm::length(v) > 5 ? glm::normalize(v) : plane.object().forward();
  return glm::degrees(std::asin(std::clamp(along.y, -1.0f, 1.0f)));
}
}  // namespace

void AeroplaneUserControl4Axis::onFrame() {
  auto* plane = object().getInParent<AeroplaneController>();
  if (!plane) return;
  auto& in = engine::VirtualInput::get();
  const float dt = world().time.deltaTime;
  if (target_ < 0) target_ = plane->throttle;
  float change = in.axis("Throttle") + in.axis("Xbox R Trigger") - in.axis("Xbox L Trigger");
  if (in.held("Sprint")) change += 1;
  if (in.held("Crouch")) change -= 1;
  target_ = std::clamp(target_ + std::clamp(change, -1.0f, 1.0f) * throttleSpeed * dt, 0.0f, 1.0f);

  // On the ground keys steer the nose wheel and rotate for take-off as they are.
  const bool flying = !plane->grounded();
  float roll = in.axis("Horizontal"), pitch = in.axis("Vertical");
  if (flying && in.axisDigital("Horizontal"))
    roll = rollTowardsTarget(*plane, in.axisRaw("Horizontal"), dt);
  else
    bankHeld_ = false;
  if (flying && in.axisDigital("Vertical"))
    pitch = pitchTowardsTarget(*plane, in.axisRaw("Vertical"), dt);
  else
    climbHeld_ = noseValid_ = false;
  plane->move(roll, pitch, in.axis("Yaw"), target_, in.held("Handbrake"));
}

float AeroplaneUserControl4Axis::rollTowardsTarget(const AeroplaneController& plane, float key, float dt) {
  const float bank = bankDegrees(plane.object());
  if (!bankHeld_) bank_ = bank, bankHeld_ = true;
  bank_ = engine::moveTowards(bank_, std::clamp(key, -1.0f, 1.0f) * maxBank, bankRate * dt);
  return std::clamp((bank_ - bank) / 20.0f, -1.0f, 1.0f);
}

float AeroplaneUserControl4Axis::pitchTowardsTarget(const AeroplaneController& plane, float key, float dt) {
  const float climb = climbOf(plane);
  if (!climbHeld_) climb_ = climb, climbHeld_ = true;
  const float wanted = key > 0 ? -maxDive : key < 0 ? maxClimb : 0.0f;
  climb_ = engine::moveTowards(climb_, wanted, climbRate * dt);
  // Positive pitch input pushes the nose down; a banked wing lifts less, so pull a little
  // more. The path follows the nose with a lag, so how fast the nose rises or falls
  // against the horizon damps the pull.
  const float bank = std::abs(bankDegrees(plane.object()));
  const float nose = noseDegrees(plane.object());
  const float noseRate = dt > 0 && noseValid_ ? (nose - nose_) / dt : 0.0f;  // degrees a second, nose up positive
  nose_ = nose, noseValid_ = true;
  return std::clamp((climb - climb_) / 12.0f - bank / 150.0f + noseRate * pitchDamping, -1.0f, 1.0f);
}

void AeroplaneUserControl4Axis::onDeactivate() {
  if (!attached()) return;
  if (auto* plane = object().getInParent<AeroplaneController>()) plane->move(0, 0, 0, plane->throttle, false);
  target_ = -1;
  bankHeld_ = climbHeld_ = noseValid_ = false;
}

ENGINE_REGISTER(AeroplaneUserControl4Axis, engine::Behaviour, "AeroplaneUserControl4Axis") {
  type.field("throttleSpeed", &AeroplaneUserControl4Axis::throttleSpeed)
      .field("maxBank", &AeroplaneUserControl4Axis::maxBank)
      .field("bankRate", &AeroplaneUserControl4Axis::bankRate)
      .field("maxClimb", &AeroplaneUserControl4Axis::maxClimb)
      .field("maxDive", &AeroplaneUserControl4Axis::maxDive)
      .field("climbRate", &AeroplaneUserControl4Axis::climbRate)
      .field("pitchDamping", &AeroplaneUserControl4Axis::pitchDamping);
}

}  // namespace kits
