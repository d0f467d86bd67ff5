/*
 * Flies the plane by adding thrust, lift and drag to its Rigidbody each physics step and by
 * writing its angular velocity, and in the air the direction of its motion, directly. move() only
 * stores clamped inputs for later steps to read. Within a step, wheel contacts and forward speed
 * come first, because the controls and brakes depend on them. wheels_, rest_ and the vehicle's own
 * wheels share one index, so they must be filled together and in the same order.
 */
#include "kits/plane/aeroplane_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"
#include "kits/common/required_parts.hpp"
#include "kits/common/wheel_setup.hpp"

namespace kits {

AeroplaneController::AeroplaneController(const AeroplaneController&) = default;
AeroplaneController::~AeroplaneController() = default;

float AeroplaneController::altitude() const {
  const engine::vec3 at = object().position();
  // The ray starts at the plane itself, so hits on its own body are passed over instead of ending
  // the search.
  if (auto* physics = world().findSystem<engine::PhysicsWorld>())
    for (const engine::RaycastHit& hit :
         physics->raycastAll(at, -engine::kUp, 1000, engine::kDefaultRaycastLayers, engine::QueryTriggers::ignore))
      if (hit.rigidbody.get() != rigidbody.get()) return hit.distance;
  return at.y;
}

namespace {
constexpr float kLiftSlope = 0.1f;  // lift coefficient per degree the wing meets the air
constexpr float kGravity = 9.81f;
}  // namespace

// Inverts the unstalled lift formula of onPhysicsStep(): 9810 N at 40 m/s with the defaults needs
// a coefficient of 9810 / 19200 = 0.51, so 5.1 degrees at the wing and 1.1 at the nose. It knows
// nothing of the stall, so callers must limit the result.
float AeroplaneController::angleOfAttackFor(float newtons) const {
  const float v2 = forwardSpeed_ * forwardSpeed_;
  if (v2 < 1 || liftPerSpeed <= 0) return 0;
  return newtons / (liftPerSpeed * v2) / kLiftSlope - wingIncidence;
}

// Solves weight = most * v^2 at the stall angle: 1000 kg with the defaults gives sqrt(9810 /
// 21.6), about 21 m/s. With no lift it returns 0, which the user control takes as no stall limit.
float AeroplaneController::stallSpeed() const {
  const float mass = rigidbody ? rigidbody->mass : 1;
  const float most = liftPerSpeed * kLiftSlope * stallAngle;
  return most > 0 ? std::sqrt(mass * kGravity / most) : 0;
}

void AeroplaneController::move(float roll, float pitch, float yaw, float throttleInput, bool airBrakes) {
  roll_ = std::clamp(roll, -1.0f, 1.0f);
  pitch_ = std::clamp(pitch, -1.0f, 1.0f);
  yaw_ = std::clamp(yaw, -1.0f, 1.0f);
  throttleInput_ = std::clamp(throttleInput, 0.0f, 1.0f);
  airBrakes_ = airBrakes;
}

void AeroplaneController::onCreate() {
  if (!rigidbody) rigidbody = object().get<engine::Rigidbody>();
  if (!rigidbody) {
    inert_ = true;
    reportMissingPart("AeroplaneController", object(), "needs a Rigidbody (its own or the rigidbody field)");
    return;
  }
  // Without this the first steps would pull a preset throttle down towards 0.
  throttleInput_ = throttle;
  auto found = object().getAllInChildren<CarWheel>(true);
  // Without wheels vehicle_ stays empty and grounded_ stays false, so the plane is always handled
  // as airborne.
  if (found.empty()) return;
  vehicle_.reset(std::make_unique<engine::RaycastVehicle>(*rigidbody));
  for (CarWheel* w : found) {
    wheels_.emplace_back(w);
    // Measured once, before onFrame() starts moving the wheel objects.
    rest_.push_back(restCentre(object(), *w));
    vehicle_->addWheel(wheelSetupFor(*w, rest_.back()));
  }
}

void AeroplaneController::onPhysicsStep() {
  engine::Rigidbody* rb = rigidbody.get();
  if (inert_ || !rb) return;
  const float dt = world().time.fixedDeltaTime;
  engine::SceneObject& o = object();
  throttle = engine::moveTowards(throttle, throttleInput_, throttleRate * dt);
  grounded_ = false;
  for (size_t i = 0; vehicle_ && i < wheels_.size(); ++i) {
    const engine::WheelState s = vehicle_->wheel(i);
    if (wheels_[i]) wheels_[i]->grounded_ = s.contact;
    grounded_ = grounded_ || s.contact;
  }
  const engine::quat rot = o.rotation();
  const engine::vec3 fwd = rot * engine::kForward, up = rot * engine::kUp, right = rot * engine::kRight;
  engine::vec3 v = rb->velocity();
  const engine::vec3 local = glm::inverse(rot) * v;
  // Floored at 0, so moving backwards gives no control authority; local.z keeps its sign for the
  // lift.
  forwardSpeed_ = std::max(0.0f, local.z);
  const float speed = glm::length(v);

  // Thrust, lift and drag.
  rb->addForce(fwd * (maxThrust * throttle));
  // Sinking at 2 m/s while flying at 40 m/s gives about 2.9 degrees. At 1 m/s or less the angle
  // means little and is taken as 0.
  aoa_ = local.z > 1 ? glm::degrees(std::atan2(-local.y, local.z)) : 0;
  const float alpha = aoa_ + wingIncidence;
  float cl = alpha * kLiftSlope;
  // At 22 degrees with a stall angle of 18 the factor is 1 - 4 / 10 = 0.6, so the coefficient
  // drops from 1.8 to 1.08; from 25.5 degrees on it stays at a quarter.
  if (std::abs(alpha) > stallAngle)  // past the stall the wing gives up most of its lift
    cl = std::copysign(stallAngle * kLiftSlope * std::max(0.25f, 1 - (std::abs(alpha) - stallAngle) / 10), alpha);
  // Squares the speed but keeps its sign, so the lift reverses when the plane moves backwards.
  rb->addForce(up * (liftPerSpeed * cl * local.z * std::abs(local.z)));
  if (speed > 0.1f) {
    const float drag = (dragCoefficient + inducedDrag * cl * cl) * (airBrakes_ ? 3.0f : 1.0f);
    rb->addForce(-v / speed * (drag * speed * speed));
  }

  // Control authority grows with airspeed.
  const float authority = std::clamp(forwardSpeed_ / std::max(1.0f, controlSpeed), 0.0f, 1.0f);
  if (!grounded_) {
    // The airflow swings the motion round towards the nose (and the nose into the air).
    if (speed > 5) {
      const engine::vec3 dir = v / speed;
      const float k = std::clamp(aeroAlign * dt * authority, 0.0f, 1.0f);
      // Normalising and scaling by the old speed turns the motion without changing how fast it is.
      v = glm::normalize(glm::mix(dir, fwd, k)) * speed;
      rb->setVelocity(v);
    }
    // Banked, the plane turns the way it leans.
    const float bank = glm::dot(right, engine::kUp);  // positive: right wing up, banked left
    const float bankDegrees = glm::degrees(std::asin(std::clamp(bank, -1.0f, 1.0f)));
    // Rolls back to level only while upright, fading out as roll input grows: 30 degrees of bank
    // with the stick released asks for 24 degrees a second.
    const float level = up.y > 0 ? autoLevel * bankDegrees * (1 - std::abs(roll_)) : 0;
    // A 30 degree bank adds 0.5 * 30 = 15 degrees a second of yaw towards the low wing, at full
    // authority.
    const engine::vec3 targetLocal(pitch_ * pitchRate * authority, (yaw_ * yawRate - bank * 30) * authority,
                                   (-roll_ * rollRate - level) * authority);
    const engine::vec3 current = glm::inverse(rot) * rb->angularVelocity();
    // Closes a share of the gap each step, 12% at a step of 0.02 s, so the turn rate eases in.
    const engine::vec3 next = glm::mix(current, targetLocal, std::clamp(6 * dt, 0.0f, 1.0f));
    rb->setAngularVelocity(rot * next);
  } else if (authority > 0.55f && pitch_ < 0) {
    // Rotating for take-off: only the nose comes up, the wheels keep it level.
    engine::vec3 current = glm::inverse(rot) * rb->angularVelocity();
    // Reached only above 0.55 of controlSpeed, 22 m/s by default.
    current.x = glm::mix(current.x, pitch_ * pitchRate * authority, std::clamp(6 * dt, 0.0f, 1.0f));
    rb->setAngularVelocity(rot * current);
  }

  // Wheels: the nose wheel steers, brakes hold with the throttle closed.
  for (size_t i = 0; vehicle_ && i < wheels_.size(); ++i) {
    CarWheel* w = wheels_[i].get();
    // A wheel that is gone is skipped but keeps its slot, so the other indices still match the
    // vehicle.
    if (!w) continue;
    // Yaw steers when it is used, otherwise roll does. The lock below shrinks with speed, from 35
    // degrees at rest to 7 at full authority by default.
    const float steer = std::abs(yaw_) > 0.01f ? yaw_ : roll_;
    const float lock = groundSteer * (1 - 0.8f * authority);
    vehicle_->setSteering(i, w->steer ? steer * lock : 0);
    vehicle_->setEngineForce(i, 0);
    const bool braking = throttle < 0.05f || airBrakes_;
    // A steering wheel never gets the full brake, only the light drag of 20 that the others have
    // while rolling.
    vehicle_->setBrake(i, braking && !w->steer ? wheelBrake : 20);
  }
}

void AeroplaneController::onFrame() {
  if (inert_ || !vehicle_) return;
  const float dt = world().time.deltaTime;
  for (size_t i = 0; i < wheels_.size(); ++i)
    if (CarWheel* w = wheels_[i].get()) {
      // Distance over radius is the angle in radians: 10 m/s for 0.02 s on a 0.3 m wheel turns it
      // about 38 degrees. The radius floor avoids dividing by zero.
      w->spin_ = engine::wrapDegrees(w->spin_ + glm::degrees(forwardSpeed_ * dt / std::max(0.05f, w->radius)));
      placeWheel(object(), *w, rest_[i], vehicle_->wheel(i), w->spin_);
    }
}

ENGINE_REGISTER(AeroplaneController, engine::Behaviour, "AeroplaneController") {
  type.field("rigidbody", &AeroplaneController::rigidbody)
      .field("throttle", &AeroplaneController::throttle)
      .field("maxThrust", &AeroplaneController::maxThrust)
      .field("liftPerSpeed", &AeroplaneController::liftPerSpeed)
      .field("stallAngle", &AeroplaneController::stallAngle)
      .field("wingIncidence", &AeroplaneController::wingIncidence)
      .field("dragCoefficient", &AeroplaneController::dragCoefficient)
      .field("inducedDrag", &AeroplaneController::inducedDrag)
      .field("rollRate", &AeroplaneController::rollRate)
      .field("pitchRate", &AeroplaneController::pitchRate)
      .field("yawRate", &AeroplaneController::yawRate)
      .field("controlSpeed", &AeroplaneController::controlSpeed)
      .field("aeroAlign", &AeroplaneController::aeroAlign)
      .field("autoLevel", &AeroplaneController::autoLevel)
      .field("throttleRate", &AeroplaneController::throttleRate)
      .field("groundSteer", &AeroplaneController::groundSteer)
      .field("wheelBrake", &AeroplaneController::wheelBrake);
}

}  // namespace kits
