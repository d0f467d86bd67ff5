/*
 * Simulates a two-wheeled bike on four suspension rays, two to each wheel. onCreate finds the
 * parts and builds the vehicle; each physics step then reads input, sets drive, brake and steering
 * for every ray, and adds the righting torque and drag. onFrame only draws the result, merging
 * each pair of rays into one visible wheel and leaning the body. Both steps rely on the ray order
 * made in onCreate: 0 and 1 are front, 2 and 3 rear.
 */
#include "kits/bike/bike_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"
#include "kits/common/pedals.hpp"
#include "kits/common/required_parts.hpp"
#include "kits/common/steering.hpp"
#include "kits/common/wheel_setup.hpp"

namespace kits {

// The header only forward-declares Rigidbody and CarWheel; these are defined here, where both
// types are complete.
BikeController::BikeController(const BikeController&) = default;
BikeController::~BikeController() = default;

void BikeController::onCreate() {
  body_ = object().get<engine::Rigidbody>();
  auto found = object().getAllInChildren<CarWheel>(true);
  // The wheel count must be exactly two, since the arrays and the ray numbering below assume it.
  // An inert bike never gets a vehicle_, and the step methods return at once.
  if (!body_ || found.size() != 2) {
    inert_ = true;
    reportMissingPart("BikeController", object(),
                      !body_ ? "needs a Rigidbody on its object" : "needs two CarWheel children, has " + std::to_string(found.size()));
    return;
  }
  // Front first: the wheel further forward.
  if (restCentre(object(), *found[0]).z < restCentre(object(), *found[1]).z) std::swap(found[0], found[1]);
  vehicle_.reset(std::make_unique<engine::RaycastVehicle>(*body_));
  for (size_t i = 0; i < 2; ++i) {
    wheels_[i] = found[i];
    rest_[i] = restCentre(object(), *found[i]);
    // Two rays a wheel, a little apart, so the bike stands on a narrow base.
    for (float side : {-halfTrack, halfTrack}) {
      // Rays are added front pair first, so wheel i owns rays 2i and 2i + 1.
      const engine::WheelSetup s = wheelSetupFor(*found[i], rest_[i] + engine::vec3(side, 0, 0));
      vehicle_->addWheel(s);
    }
  }
  // The floor keeps the steering calculation from getting a wheelbase near zero when both wheels
  // sit at almost the same z.
  wheelbase_ = std::max(0.3f, rest_[0].z - rest_[1].z);
  // The visible body is optional; without it the bike drives the same but shows no lean.
  if (engine::SceneObject* v = object().find("Body")) {
    visual_ = v;
    visualRest_ = v->localRotation();
  }
}

void BikeController::onPhysicsStep() {
  if (inert_ || !vehicle_ || !body_) return;
  const float dt = world().time.fixedDeltaTime;
  engine::SceneObject& o = object();
  // Velocity along the bike's own forward axis, so sideways sliding does not count. 10 m/s forward
  // gives 36 km/h.
  speedKmh_ = glm::dot(body_->velocity(), o.forward()) * 3.6f;
  float h = 0, v = 0;
  bool handbrake = false;
  // Without control the inputs stay zero, so the steering ramps back to centre and no pedal is
  // pressed.
  if (activeControl) {
    auto& in = engine::VirtualInput::get();
    h = std::clamp(in.axisRaw("Horizontal"), -1.0f, 1.0f);
    v = std::clamp(in.axisRaw("Vertical"), -1.0f, 1.0f);
    handbrake = in.held("Handbrake");
  }
  const Pedals pedals = splitPedals(v, speedKmh_);
  const float force = driveForce({enginePower, topSpeed, reverseSpeed, 0.4f}, pedals.throttle, speedKmh_);
  steer_ = rampSteering(steer_, h, steerRise, steerReturn, dt);
  steerAngle_ = steer_ * steeringLock(maxSteerAngle, wheelbase_, speedKmh_ / 3.6f, fullTurnAccel);
  // Four rays share the rolling resistance and, with both pedals released, the
  // engine's braking. The handbrake holds the rear wheel and cuts its drive.
  const float coast =
      coastingResistance(body_->mass, rollingResistance, engineBraking, activeControl && pedals.released()) / 4;
  for (size_t i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const bool driven = !front && !handbrake;
    // The two rear rays share the drive, half each.
    vehicle_->setEngineForce(i, driven ? force / 2 : 0);
    vehicle_->setSteering(i, front ? steerAngle_ : 0);
    // With the default brakeForce and pedals.brake at 1, each front ray gets 0.6 * 3500 / 2 = 1050
    // N and each rear ray 700 N, plus the coasting share.
    float b = (front ? 0.6f : 0.4f) * pedals.brake * brakeForce / 2 + coast;
    if (handbrake && !front) b += handbrakeForce / 2;
    // A ray that is driving gets no brake, so the coasting share does not work against the engine
    // there. With the handbrake on, the rear rays are not driven and keep their brake.
    vehicle_->setBrake(i, driven && force != 0 ? 0 : b);
  }
  // Held upright: a righting torque against any roll, and damping of the roll rate.
  const engine::vec3 fwd = o.forward();
  // The clamp matters because rounding can push the dot product just past 1, where asin gives NaN.
  const float roll = glm::degrees(std::asin(std::clamp(glm::dot(o.right(), engine::kUp), -1.0f, 1.0f)));
  const float rollRate = glm::dot(body_->angularVelocity(), fwd);
  // At 10 degrees of roll and no roll rate, the default stiffness gives 10 * 12 * 0.02 = 2.4 times
  // the mass, directed against the roll.
  const float torque = (-roll * uprightStiffness - rollRate * 0.15f * uprightStiffness) * body_->mass * 0.02f;
  body_->addTorque(fwd * torque);
  const engine::vec3 vel = body_->velocity();
  const float speed = glm::length(vel);
  if (speed > 0.1f) body_->addForce(-vel * speed * airDrag);
  // Lean into the turn: the angle a real bike would need, v^2 / (g r).
  const float yawRate = glm::radians(glm::dot(body_->angularVelocity(), o.up()));
  // Speed times yaw rate equals v^2 / r. At 15 m/s and 0.4 rad/s that is 6 m/s^2, a lean of about
  // 31 degrees; beyond maxLean it is cut off.
  const float wanted = std::clamp(glm::degrees(std::atan(std::abs(speedKmh_ / 3.6f) * yawRate / 9.81f)), -maxLean, maxLean);
  lean_ = glm::mix(lean_, wanted, std::clamp(leanSpeed * dt, 0.0f, 1.0f));
}

void BikeController::onFrame() {
  if (inert_ || !vehicle_) return;
  const float dt = world().time.deltaTime;
  for (size_t i = 0; i < 2; ++i) {
    CarWheel& w = *wheels_[i];
    // Rolling angle is distance over radius: 0.2 m on a 0.3 m wheel turns it by about 38 degrees.
    // The lower bound on the radius avoids a division by zero.
    w.spin_ = engine::wrapDegrees(w.spin_ + glm::degrees(speedKmh_ / 3.6f * dt / std::max(0.05f, w.radius)));
    engine::WheelState s = vehicle_->wheel(i * 2);
    const engine::WheelState other = vehicle_->wheel(i * 2 + 1);
    // The shorter of the two suspension lengths wins, so the drawn wheel follows the ray that is
    // pushed up further.
    s.suspensionLength = std::min(s.suspensionLength, other.suspensionLength);
    placeWheel(object(), w, rest_[i], s, w.spin_);
    w.grounded_ = s.contact || other.contact;
  }
  // Leaning right is a negative roll.
  if (engine::SceneObject* v = visual_.get())
    v->setLocalRotation(visualRest_ * glm::angleAxis(glm::radians(-lean_), engine::kForward));
}

ENGINE_REGISTER(BikeController, engine::Behaviour, "BikeController") {
  type.field("activeControl", &BikeController::activeControl)
      .field("enginePower", &BikeController::enginePower)
      .field("topSpeed", &BikeController::topSpeed)
      .field("reverseSpeed", &BikeController::reverseSpeed)
      .field("brakeForce", &BikeController::brakeForce)
      .field("maxSteerAngle", &BikeController::maxSteerAngle)
      .field("handbrakeForce", &BikeController::handbrakeForce)
      .field("rollingResistance", &BikeController::rollingResistance)
      .field("engineBraking", &BikeController::engineBraking)
      .field("airDrag", &BikeController::airDrag)
      .field("fullTurnAccel", &BikeController::fullTurnAccel)
      .field("steerRise", &BikeController::steerRise)
      .field("steerReturn", &BikeController::steerReturn)
      .field("maxLean", &BikeController::maxLean)
      .field("leanSpeed", &BikeController::leanSpeed)
      .field("uprightStiffness", &BikeController::uprightStiffness)
      .field("halfTrack", &BikeController::halfTrack);
}

}  // namespace kits
