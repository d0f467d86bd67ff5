/*
 * Simulates a four-wheeled car on a raycast vehicle. onCreate gathers the body and wheels, and
 * every physics step measures speed and wheel contact, turns input into pedals and steering, sets
 * the forces of each wheel and finally adds the body forces. onFrame draws the wheels from the
 * latest vehicle state. wheels_, rest_ and the vehicle's wheels share one index, so they must be
 * filled in the same order. If the required parts are missing, the car stays inert and the step
 * methods do nothing.
 */
#include "kits/car/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"
#include "kits/common/pedals.hpp"
#include "kits/common/required_parts.hpp"
#include "kits/common/steering.hpp"
#include "kits/common/wheel_setup.hpp"

namespace kits {

namespace {
constexpr float kKmh = 3.6f;
constexpr int kGears = 5;
}  // namespace

CarController::CarController(const CarController&) = default;
CarController::~CarController() = default;

// Only stores the button state; readInput applies it on the next physics step.
void CarController::setGas(bool pressed) { gas_ = pressed; }
// speedValue feeds the engine force in drive(), so nitrous adds a third to it. CarCamera also
// reads it to widen the view. Switching off writes 3000, whatever value was set before.
void CarController::setNitrous(bool on) { speedValue = on ? 4000.0f : 3000.0f; }

// One touching wheel is enough. The contact flags are those stored by the latest physics step.
bool CarController::grounded() const {
  for (auto& w : wheels_)
    if (w && w->grounded()) return true;
  return false;
}

void CarController::onCreate() {
  body_ = object().get<engine::Rigidbody>();
  auto found = object().getAllInChildren<CarWheel>(true);
  // Exactly four wheels are required, as the loops and the division of forces below count on four.
  if (!body_ || found.size() != 4) {
    inert_ = true;
    reportMissingPart("CarController", object(),
                      !body_ ? "needs a Rigidbody on its object" : "needs four CarWheel children, has " + std::to_string(found.size()));
    return;
  }
  vehicle_.reset(std::make_unique<engine::RaycastVehicle>(*body_));
  for (size_t i = 0; i < 4; ++i) {
    wheels_[i] = found[i];
    rest_[i] = restCentre(object(), *found[i]);
    vehicle_->addWheel(wheelSetupFor(*found[i], rest_[i]));
  }
  // The distance between the foremost and rearmost wheel: rest positions at z 1.3 and -1.2 give
  // 2.5 m. The order in which the wheels were found does not matter here.
  float front = -1e9f, rear = 1e9f;
  for (const engine::vec3& r : rest_) front = std::max(front, r.z), rear = std::min(rear, r.z);
  wheelbase_ = std::max(0.5f, front - rear);
}

// Clears what drive() last set on the wheels, so no engine force or brake is left behind while the
// component is off. Steering and grip keep their last values.
void CarController::onDeactivate() {
  if (!vehicle_) return;
  for (size_t i = 0; i < 4; ++i) {
    vehicle_->setEngineForce(i, 0);
    vehicle_->setBrake(i, 0);
  }
  throttle_ = brake_ = 0;
}

// The order matters: readInput needs the fresh speed to tell braking from reversing, drive() needs
// the pedals and steering, and assist() asks grounded(), which reads the contacts stored here.
void CarController::onPhysicsStep() {
  if (inert_ || !vehicle_ || !body_) return;
  const float dt = world().time.fixedDeltaTime;
  speedKmh_ = glm::dot(body_->velocity(), object().forward()) * kKmh;
  for (size_t i = 0; i < 4; ++i) {
    const engine::WheelState s = vehicle_->wheel(i);
    wheels_[i]->grounded_ = s.contact;
    // Slip is the inverse of the vehicle's skid value: a skid of 1 means no slip. A wheel in the
    // air counts as not slipping.
    wheels_[i]->slip_ = s.contact ? 1 - s.skid : 0;
  }
  readInput(dt);
  drive();
  assist();
}

void CarController::readInput(float dt) {
  float h = 0, v = 0;
  handbrake_ = false;
  if (controlEnabled) {
    auto& in = engine::VirtualInput::get();
    h = std::clamp(in.axisRaw("Horizontal"), -1.0f, 1.0f);
    v = std::clamp(in.axisRaw("Vertical"), -1.0f, 1.0f);
    // The gas button wins over the axis: a full backward input of -1 becomes 1 while it is held.
    if (gas_) v = std::max(v, 1.0f);
    handbrake_ = in.held("Handbrake");
  }
  // Forward input drives; backward input brakes while rolling forward and
  // reverses once the car has (nearly) stopped, and the other way round.
  const Pedals pedals = splitPedals(v, speedKmh_);
  throttle_ = pedals.throttle;
  brake_ = pedals.brake;
  steer_ = rampSteering(steer_, h, steerRise, steerReturn, dt);
  // Runs after the ramp, since the speed-dependent lock scales the ramped input. The lock takes
  // m/s, hence the conversion.
  steerAngle_ = steer_ * steeringLock(maxSteerAngle, wheelbase_, speedKmh_ / kKmh, fullTurnAccel);
}

void CarController::drive() {
  const float scale = powerScale();
  // Extra power raises the top speed, but a scale below 1 does not lower it.
  const float top = topSpeed * std::max(1.0f, scale);
  const float ratio = std::clamp(speedKmh_ / std::max(1.0f, top), -1.0f, 1.0f);
  const float force = driveForce({speedValue * forcePerPower, top, reverseSpeed, 0.6f}, throttle_, speedKmh_);
  int driven = 0;
  for (auto& w : wheels_) driven += w->drive ? 1 : 0;
  // A car with no driven wheels gets no force rather than a division by zero. The share is fixed
  // here, so force cut by the handbrake below is lost, not passed to the other wheels.
  const float perWheel = driven ? force / static_cast<float>(driven) : 0;
  // Rolling resistance always; with both pedals released the engine holds the car
  // back too, so letting go of the throttle stops it in a few car lengths.
  const bool engineHolds = controlEnabled && Pedals{throttle_, brake_}.released();
  const float coast = coastingResistance(body_->mass, rollingResistance, engineBraking, engineHolds) / 4;
  for (size_t i = 0; i < 4; ++i) {
    CarWheel& w = *wheels_[i];
    vehicle_->setEngineForce(i, w.drive && !(handbrake_ && w.handbrake) ? perWheel : 0);
    float brake = brake_ * brakeForce / 4 + coast;
    float grip = w.grip;
    if (handbrake_ && w.handbrake) {
      // Half the force for each wheel flagged for the handbrake, so two such wheels carry
      // handbrakeForce between them. At full steering their grip falls to 55 percent.
      brake += handbrakeForce / 2;
      // Steering with the handbrake on, the rear steps out for a handbrake turn;
      // straight on, the locked wheels keep their grip and stop the car.
      grip *= 1 - 0.45f * std::abs(steer_);
    }
    // Any throttle releases the brake and the coasting drag on a wheel, unless the handbrake holds
    // it.
    vehicle_->setBrake(i, throttle_ != 0 && !(handbrake_ && w.handbrake) ? 0 : brake);
    // Steered wheels behind the car's origin turn the opposite way, so front and rear help the
    // same turn.
    vehicle_->setSteering(i, w.steer ? steerAngle_ * (rest_[i].z < 0 ? -1.0f : 1.0f) : 0);
    // Written every step from the wheel's own grip, so a handbrake reduction ends once the
    // handbrake is released.
    vehicle_->setFrictionSlip(i, grip);
  }
  // Gears and engine speed, for sound and the dashboard.
  const float band = std::abs(ratio) * kGears;
  // Gear 0 is reverse; the forward gears split the speed range evenly. At half of top speed the
  // band is 2.5, which gives gear 3, halfway through it. The min keeps top speed itself in gear 5.
  gear_ = speedKmh_ < -1 ? 0 : std::min(kGears, 1 + static_cast<int>(band));
  const float inGear = gear_ == 0 ? std::abs(ratio) * 4 : band - static_cast<float>(gear_ - 1);
  // Halfway through a gear at full throttle this gives 900 + 5600 * 0.5 = 3700. With the throttle
  // released the last factor is 0.58, so the engine note drops without falling to idle.
  rpm_ = 900 + 5600 * std::clamp(inGear, 0.0f, 1.0f) * (0.4f + 0.6f * std::max(std::abs(throttle_), 0.3f));
}

void CarController::assist() {
  engine::SceneObject& o = object();
  const engine::vec3 up = o.up();
  // Anti-roll bars: each axle pushes its more compressed side up and the
  // other down, so the body stays flat in corners.
  for (int axle = 0; axle < 2; ++axle) {
    size_t pair[2];
    int n = 0;
    // Wheels belong to the front or rear axle by the sign of their rest z. An axle without two
    // wheels is skipped.
    for (size_t i = 0; i < 4 && n < 2; ++i)
      if ((rest_[i].z >= 0) == (axle == 0)) pair[n++] = i;
    if (n != 2) continue;
    const engine::WheelState a = vehicle_->wheel(pair[0]), b = vehicle_->wheel(pair[1]);
    if (!a.contact && !b.contact) continue;
    const auto travel = [&](size_t i, const engine::WheelState& s) {
      const float full = wheels_[i]->suspensionDistance;
      return s.contact ? std::clamp(1 - s.suspensionLength / std::max(0.01f, full), 0.0f, 1.0f) : 0.0f;
    };
    const float diff = (travel(pair[0], a) - travel(pair[1], b)) * antiRoll;
    if (a.contact) body_->addForceAtPosition(-up * diff, o.transformPoint(rest_[pair[0]]));
    if (b.contact) body_->addForceAtPosition(up * diff, o.transformPoint(rest_[pair[1]]));
  }
  const engine::vec3 v = body_->velocity();
  const float speed = glm::length(v);
  if (speed > 0.1f) {
    body_->addForce(-v * speed * airDrag);
    // Pushes along the car's own down axis and grows with the square of speed. It needs a wheel on
    // the ground, so a car in flight is not pressed down.
    if (grounded()) body_->addForce(-up * downforce * speed * speed);
  }
}

void CarController::onFrame() {
  if (inert_ || !vehicle_) return;
  placeWheels(world().time.deltaTime);
}

void CarController::placeWheels(float dt) {
  const float metres = speedKmh_ / kKmh;
  for (size_t i = 0; i < 4; ++i) {
    CarWheel& w = *wheels_[i];
    const engine::WheelState s = vehicle_->wheel(i);
    // The wheel turns by the distance covered over its radius, taken from the car's speed and the
    // frame time. Wrapping keeps the angle small however long the car drives.
    w.spin_ = engine::wrapDegrees(w.spin_ + glm::degrees(metres * dt / std::max(0.05f, w.radius)));
    placeWheel(object(), w, rest_[i], s, w.spin_);
  }
}

ENGINE_REGISTER(CarController, engine::Behaviour, "CarController") {
  type.field("controlEnabled", &CarController::controlEnabled)
      .field("speedValue", &CarController::speedValue)
      .field("topSpeed", &CarController::topSpeed)
      .field("reverseSpeed", &CarController::reverseSpeed)
      .field("brakeForce", &CarController::brakeForce)
      .field("handbrakeForce", &CarController::handbrakeForce)
      .field("maxSteerAngle", &CarController::maxSteerAngle)
      .field("fullTurnAccel", &CarController::fullTurnAccel)
      .field("steerRise", &CarController::steerRise)
      .field("steerReturn", &CarController::steerReturn)
      .field("antiRoll", &CarController::antiRoll)
      .field("downforce", &CarController::downforce)
      .field("rollingResistance", &CarController::rollingResistance)
      .field("airDrag", &CarController::airDrag)
      .field("forcePerPower", &CarController::forcePerPower)
      .field("engineBraking", &CarController::engineBraking)
      .method("setGas", &CarController::setGas)
      .method("setNitrous", &CarController::setNitrous);
}

}  // namespace kits
