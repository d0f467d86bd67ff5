#pragma once
// A car on a raycast vehicle: four CarWheel children, an engine with a torque
// curve, automatic gears and engine braking, brakes, steering whose lock
// narrows with speed, a handbrake, anti-roll and downforce. Reads the virtual
// axes "Horizontal" (steer) and "Vertical" (throttle; below zero brakes, then
// reverses) as written, unsmoothed, and the button "Handbrake"; the steering
// input ramps in and out at its own rates, so a key and a stick steer alike.
// Needs a Rigidbody on its object; without it or without four wheels it logs
// one error when created and stays inert.

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "kits/common/fresh.hpp"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace kits {

class CarWheel;

class CarController : public engine::Behaviour {
 public:
  CarController() = default;
  CarController(const CarController& other);
  ~CarController() override;

  // Off: no input is taken, the car rolls out.
  bool controlEnabled = true;
  // Engine power: 3000 normal, 4000 with nitrous. Scales the torque curve.
  float speedValue = 3000;
  float topSpeed = 180;            // km/h, forward
  float reverseSpeed = 40;         // km/h
  float brakeForce = 18000;        // newtons over the four wheels
  float handbrakeForce = 16000;    // newtons over the handbrake wheels
  float maxSteerAngle = 32;        // degrees at standstill
  // Sideways acceleration (m/s^2) a full turn asks for: the lock narrows with
  // speed to what gives it, so full steering at speed bends the path, not the car.
  float fullTurnAccel = 8;
  float steerRise = 6;             // steering input units a second towards full lock
  float steerReturn = 7;           // and back towards the centre
  float antiRoll = 6000;           // newtons per metre of suspension difference
  float downforce = 2.5f;          // newtons per (m/s)^2
  float rollingResistance = 0.015f;  // fraction of the weight, against the motion
  float airDrag = 0.35f;           // newtons per (m/s)^2
  float forcePerPower = 2.2f;      // newtons of drive force per unit of speedValue, at low speed
  float engineBraking = 6.5f;      // m/s^2 of slowing with neither throttle nor brake held

  // Current forward speed in km/h (negative in reverse).
  float speed() const { return speedKmh_; }
  // The on-screen gas control: the throttle held.
  void setGas(bool pressed);
  // Nitrous hook: speedValue 4000 while on, 3000 off.
  void setNitrous(bool on);

  // What the car is being told, after input (for sounds, effects and tests).
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }
  float steering() const { return steer_; }  // -1..1, the input after its ramp
  float steerAngle() const { return steerAngle_; }  // degrees the steered wheels turn
  int gear() const { return gear_; }         // 0 reverse, 1.. forward
  float engineRpm() const { return rpm_; }
  bool inert() const { return inert_; }
  bool grounded() const;
  // The suspension rays under the car (null while inert), to read each wheel's state.
  const engine::RaycastVehicle* vehicle() const { return vehicle_.get(); }

  void onCreate() override;
  void onDeactivate() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  void readInput(float dt);
  void drive();
  void assist();
  void placeWheels(float dt);
  float powerScale() const { return speedValue / 3000.0f; }

  engine::Ref<engine::Rigidbody> body_;
  std::array<engine::Ref<CarWheel>, 4> wheels_;
  std::array<engine::vec3, 4> rest_{};  // wheel centres at rest, car local
  Fresh<engine::RaycastVehicle> vehicle_;
  bool inert_ = false;
  bool gas_ = false;
  float throttle_ = 0, brake_ = 0, steer_ = 0, steerAngle_ = 0;
  float wheelbase_ = 2.7f;  // metres between the axles
  bool handbrake_ = false;
  float speedKmh_ = 0;
  int gear_ = 1;
  float rpm_ = 800;
};

}  // namespace kits
