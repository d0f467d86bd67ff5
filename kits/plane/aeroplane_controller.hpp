#pragma once
// An aeroplane: thrust, lift from the wing that grows with the square of the
// forward speed and falls away past the stall angle, drag, roll, pitch and yaw
// authority that grows with airspeed, weathervaning into the airflow, and
// landing gear made of CarWheel children on a raycast vehicle (the nose wheel,
// the one with `steer`, steers on the ground; brakes hold when the throttle is
// off). Inputs come from move(); AeroplaneUserControl4Axis feeds them from the
// virtual axes. Needs a Rigidbody (the `rigidbody` field, else the one on its
// object); without it one error when created and it stays inert.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "kits/common/fresh.hpp"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace kits {

class CarWheel;

class AeroplaneController : public engine::Behaviour {
 public:
  AeroplaneController() = default;
  AeroplaneController(const AeroplaneController&);
  ~AeroplaneController() override;

  engine::Ref<engine::Rigidbody> rigidbody;
  float throttle = 0;              // 0..1, moved towards the throttle input
  float maxThrust = 14000;         // newtons
  float liftPerSpeed = 12;         // newtons per (m/s)^2 per unit of lift coefficient
  float stallAngle = 18;           // degrees of angle of attack where lift is lost
  float wingIncidence = 4;         // degrees the wing meets the air at level flight
  float dragCoefficient = 2.5f;    // newtons per (m/s)^2 along the motion
  float inducedDrag = 0.4f;
  float rollRate = 90;             // degrees a second at full input and cruise speed
  float pitchRate = 40;
  float yawRate = 25;
  float controlSpeed = 40;         // m/s at which the controls have full authority
  float aeroAlign = 0.6f;          // how strongly the nose weathervanes into the airflow
  float autoLevel = 0.8f;          // degrees a second of roll back to level per degree of bank, with the roll input released
  float throttleRate = 0.5f;       // throttle units a second
  float groundSteer = 35;          // nose wheel degrees
  float wheelBrake = 5000;         // newtons a wheel with the throttle off

  // Forward speed, m/s.
  float forwardSpeed() const { return forwardSpeed_; }
  bool grounded() const { return grounded_; }
  // Metres above the ground below; with no ground within 1000 m (out over the open sea)
  // the height above the world's zero level.
  float altitude() const;
  // Degrees the airflow meets the nose from below (the wing's incidence not included), as of the last step.
  float angleOfAttack() const { return aoa_; }
  // The angle of attack at which the wing lifts `newtons` at the current forward speed (0 when still).
  float angleOfAttackFor(float newtons) const;
  // The angle of attack past which the wing stalls.
  float stallAngleOfAttack() const { return stallAngle - wingIncidence; }
  // The lowest forward speed at which the wing carries the plane's weight (m/s).
  float stallSpeed() const;

  // Controls, each -1..1 (throttleInput 0..1); held until changed.
  void move(float roll, float pitch, float yaw, float throttleInput, bool airBrakes);
  float rollInput() const { return roll_; }
  float pitchInput() const { return pitch_; }
  float yawInput() const { return yaw_; }
  float throttleInput() const { return throttleInput_; }
  bool inert() const { return inert_; }

  void onCreate() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  std::vector<engine::Ref<CarWheel>> wheels_;
  std::vector<engine::vec3> rest_;
  Fresh<engine::RaycastVehicle> vehicle_;
  bool inert_ = false;
  bool grounded_ = false;
  float forwardSpeed_ = 0;
  float aoa_ = 0;
  float roll_ = 0, pitch_ = 0, yaw_ = 0, throttleInput_ = 0;
  bool airBrakes_ = false;
};

}  // namespace kits
