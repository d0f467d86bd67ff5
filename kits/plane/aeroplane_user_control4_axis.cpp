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
  // The nose rises by the pitch about the wing's axis as far as the wing is level, and
  // falls as the plane yaws about its tilted up axis (banked, the turn lowers the nose):
  // the pitch asked for makes up for the yaw it already has.
  const engine::SceneObject& o = plane.object();
  const engine::Rigidbody* body = plane.rigidbody.get();
  const engine::vec3 turning = body ? glm::inverse(o.rotation()) * body->angularVelocity() : engine::vec3(0);
  const float level = std::cos(glm::radians(noseDegrees(o)));
  const float noseDown = -(degreesPerSecond * level - turning.y * o.right().y) / std::max(0.3f, o.up().y);
  const float authority = std::clamp(plane.forwardSpeed() / std::max(1.0f, plane.controlSpeed), 0.05f, 1.0f);
  const float most = std::max(1.0f, plane.pitchRate * authority);
  return std::clamp(noseDown / most, -1.0f, 1.0f);  // positive input pushes the nose down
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
  if (!airborne_) {
    climb_ = std::clamp(climb, -maxDive, maxClimb);
    speedValid_ = false, speedRate_ = 0, pathError_ = 0;
  }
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
  // Slow, the climb asked for shrinks: all of it from 1.4 times the stall speed, none at
  // 1.2 times, and slower still a dive that wins speed back. The speed is taken 3 s
  // ahead at its present rate of change, so a plane losing speed in a climb with the
  // throttle closed gives the climb up early and one gaining speed keeps it.
  const float stall = plane.stallSpeed();
  if (stall > 0) {
    const float speed = plane.forwardSpeed();
    if (dt > 0 && speedValid_) speedRate_ += ((speed - speed_) / dt - speedRate_) * std::min(1.0f, dt / 0.5f);
    speed_ = speed, speedValid_ = true;
    const float ahead = speed + 3 * std::min(0.0f, speedRate_) + 1.5f * std::max(0.0f, speedRate_);
    const float spare = (ahead - 1.2f * stall) / (0.2f * stall);
    wanted = std::min(wanted, spare > 0 ? maxClimb * std::min(spare, 1.0f) : maxDive * std::max(spare, -1.0f));
  }

  // The nose goes where the path should, plus the angle of attack that holds the plane up
  // (banked, the wing must lift more, and only part of its angle shows as nose up), plus a
  // share of the path's error and of its sum over time, which takes up what the estimate
  // misses (a sideslip in a turn).
  const float bank = std::abs(bankDegrees(o));
  const float mass = plane.rigidbody ? plane.rigidbody->mass : 1;
  const float lift = mass * kGravity * std::cos(glm::radians(climb)) / std::max(0.5f, std::cos(glm::radians(bank)));
  const float ceiling = plane.stallAngleOfAttack() - stallMargin;
  const float trim = std::clamp(plane.angleOfAttackFor(lift), -2.0f, ceiling);
  pathError_ = std::clamp(pathError_ + (wanted - climb) * dt, -10.0f, 10.0f);
  float nose = wanted + trim * std::cos(glm::radians(bank)) + 0.5f * (wanted - climb) + 0.5f * pathError_;
  nose = std::clamp(nose, -maxNoseDown, maxNoseUp);
  const float current = noseDegrees(o);
  // Never pull the wing past its stall: the nose rises no further than the angle of attack
  // has room for, and past the limit it comes down.
  const float room = ceiling - plane.angleOfAttack();
  nose = std::min(nose, current + room);
  float rate = std::clamp((nose - current) * 2.0f, -25.0f, 25.0f);  // degrees a second, nose up positive
  if (room < 0) rate = std::min(rate, room * 4.0f);
  return pitchInputFor(plane, rate);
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
