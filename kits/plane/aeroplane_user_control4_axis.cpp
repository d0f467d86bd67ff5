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

constexpr float kGravity = 9.81f;
constexpr float kCentred = 0.05f;  // stick travel below which it counts as let go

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
  // The throttle lever is the plane's: it moves on from where the plane has it.
  float change = in.axis("Throttle") + in.axis("Xbox R Trigger") - in.axis("Xbox L Trigger");
  if (in.held("Sprint")) change += 1;
  if (in.held("Crouch")) change -= 1;
  const float throttle = std::clamp(plane->throttleInput() + std::clamp(change, -1.0f, 1.0f) * throttleSpeed * dt, 0.0f, 1.0f);

  const float sideways = std::clamp(in.axisRaw("Horizontal"), -1.0f, 1.0f);
  const float back = std::clamp(in.axisRaw("Vertical"), -1.0f, 1.0f);
  float roll = sideways, pitch = 0;
  if (plane->grounded()) {
    airborne_ = holding_ = false;
    pitch = pitchForTakeOff(*plane, back);
  } else {
    roll = rollTowardsTarget(*plane, sideways, dt);
    pitch = pitchTowardsTarget(*plane, back, dt);
    airborne_ = true;
  }
  plane->move(roll, pitch, in.axis("Yaw"), throttle, in.held("Handbrake"));
}

float AeroplaneUserControl4Axis::pitchInputFor(const AeroplaneController& plane, float degreesPerSecond) const {
  const float authority = std::clamp(plane.forwardSpeed() / std::max(1.0f, plane.controlSpeed), 0.05f, 1.0f);
  const float most = std::max(1.0f, plane.pitchRate * authority);
  return std::clamp(-degreesPerSecond / most, -1.0f, 1.0f);  // positive input pushes the nose down
}

float AeroplaneUserControl4Axis::pitchForTakeOff(const AeroplaneController& plane, float stick) const {
  if (stick >= 0) return 0;
  const float nose = noseDegrees(plane.object());
  const float wanted = rotateAngle * -stick;
  return std::min(0.0f, pitchInputFor(plane, std::clamp((wanted - nose) * 3, 0.0f, 20.0f)));
}

float AeroplaneUserControl4Axis::rollTowardsTarget(const AeroplaneController& plane, float stick, float dt) {
  const float bank = bankDegrees(plane.object());
  if (!airborne_) bank_ = std::clamp(bank, -maxBank, maxBank);
  bank_ = engine::moveTowards(bank_, stick * maxBank, bankRate * dt);
  return std::clamp((bank_ - bank) / 20.0f, -1.0f, 1.0f);
}

float AeroplaneUserControl4Axis::pitchTowardsTarget(const AeroplaneController& plane, float stick, float dt) {
  const engine::SceneObject& o = plane.object();
  const float climb = climbOf(plane);
  if (!airborne_) climb_ = std::clamp(climb, -maxDive, maxClimb);
  climb_ = engine::moveTowards(climb_, stick > 0 ? -stick * maxDive : -stick * maxClimb, climbRate * dt);

  // Let go, the path levels out, and then the plane keeps the height it levelled out at.
  float wanted = climb_;
  const float height = o.position().y;
  if (std::abs(stick) >= kCentred || climb_ != 0) {
    holding_ = false;
  } else if (!holding_ && std::abs(climb) < 1) {
    held_ = height, holding_ = true;
  }
  if (holding_) wanted = std::clamp((held_ - height) * heightHold, -5.0f, 5.0f);
  // Slow, the climb asked for shrinks: all of it from 1.45 times the stall speed, none at
  // 1.25 times, and slower still a dive that wins speed back.
  const float stall = plane.stallSpeed();
  if (stall > 0 && maxClimb > 0) {
    const float spare = (plane.forwardSpeed() - 1.25f * stall) / (0.2f * stall);
    wanted = std::min(wanted, maxClimb * std::clamp(spare, -maxDive / maxClimb, 1.0f));
  }

  // The nose goes where the path should, plus the angle of attack that holds the plane up
  // (banked, the wing must lift more), plus a share of the path's error to close it faster.
  const float bank = std::abs(bankDegrees(o));
  const float mass = plane.rigidbody ? plane.rigidbody->mass : 1;
  const float lift = mass * kGravity * std::cos(glm::radians(climb)) / std::max(0.5f, std::cos(glm::radians(bank)));
  const float ceiling = plane.stallAngleOfAttack() - stallMargin;
  const float trim = std::clamp(plane.angleOfAttackFor(lift), -2.0f, ceiling);
  float nose = wanted + trim + 0.5f * (wanted - climb);
  nose = std::clamp(nose, -maxNoseDown, maxNoseUp);
  const float current = noseDegrees(o);
  float rate = std::clamp((nose - current) * 2.0f, -25.0f, 25.0f);  // degrees a second, nose up positive
  // Never pull the wing past its stall: near it the nose comes down.
  rate = std::min(rate, (ceiling - plane.angleOfAttack()) * 4.0f);
  // Banked, a pull turns the nose round as much as up.
  return pitchInputFor(plane, rate / std::max(0.5f, std::cos(glm::radians(bank))));
}

void AeroplaneUserControl4Axis::onDeactivate() {
  if (!attached()) return;
  if (auto* plane = object().getInParent<AeroplaneController>()) plane->move(0, 0, 0, plane->throttle, false);
  airborne_ = holding_ = false;
}

ENGINE_REGISTER(AeroplaneUserControl4Axis, engine::Behaviour, "AeroplaneUserControl4Axis") {
  type.field("throttleSpeed", &AeroplaneUserControl4Axis::throttleSpeed)
      .field("maxBank", &AeroplaneUserControl4Axis::maxBank)
      .field("bankRate", &AeroplaneUserControl4Axis::bankRate)
      .field("maxClimb", &AeroplaneUserControl4Axis::maxClimb)
      .field("maxDive", &AeroplaneUserControl4Axis::maxDive)
      .field("climbRate", &AeroplaneUserControl4Axis::climbRate)
      .field("maxNoseUp", &AeroplaneUserControl4Axis::maxNoseUp)
      .field("maxNoseDown", &AeroplaneUserControl4Axis::maxNoseDown)
      .field("stallMargin", &AeroplaneUserControl4Axis::stallMargin)
      .field("rotateAngle", &AeroplaneUserControl4Axis::rotateAngle)
      .field("heightHold", &AeroplaneUserControl4Axis::heightHold);
}

}  // namespace kits
