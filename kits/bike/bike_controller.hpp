#pragma once
// A motorbike: two CarWheel children (front steers, rear drives) on a raycast
// vehicle whose rays stand a little apart sideways, so the bike stands on its
// own; the body is held upright by a righting torque and the child named
// "Body" (the visible bike and rider) leans into turns. Reads "Horizontal",
// "Vertical" (unsmoothed, as written) and "Handbrake"; the pedals, the
// engine's braking with both released, and the steering's ramp and its lock
// narrowing with speed are the car's (kits/common). Needs a Rigidbody and two wheels;
// without them one error when created and it stays inert.

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "kits/common/fresh.hpp"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace kits {

class CarWheel;

class BikeController : public engine::Behaviour {
 public:
  BikeController() = default;
  BikeController(const BikeController&);
  ~BikeController() override;

  // Off: no input is taken, the bike rolls out and stays upright.
  bool activeControl = true;
  float enginePower = 2200;      // newtons at the rear wheel, low speed
  float topSpeed = 150;          // km/h
  float reverseSpeed = 15;
  float brakeForce = 3500;       // newtons, 60 % on the front wheel
  float handbrakeForce = 2600;   // newtons on the rear wheel
  float rollingResistance = 0.015f;  // fraction of the weight
  float engineBraking = 6.5f;    // m/s^2 of slowing with both pedals released
  float airDrag = 0.3f;          // newtons per (m/s)^2
  float maxSteerAngle = 20;      // degrees at standstill: on the short wheelbase, the car's turn for a key tap
  float fullTurnAccel = 8;       // m/s^2 sideways in a full turn at speed (see CarController)
  float steerRise = 6;           // steering input units a second outwards
  float steerReturn = 7;         // and back
  float maxLean = 35;            // degrees, at speed in a full turn
  float leanSpeed = 4;           // how fast the lean follows
  float uprightStiffness = 12;   // righting torque, per kilogram
  float halfTrack = 0.18f;       // metres each ray stands off the centre line

  // Forward speed, km/h (negative in reverse).
  float speed() const { return speedKmh_; }
  float lean() const { return lean_; }  // degrees, positive leaning right
  bool inert() const { return inert_; }

  void onCreate() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  std::array<engine::Ref<CarWheel>, 2> wheels_;  // front, rear
  std::array<engine::vec3, 2> rest_{};
  engine::Ref<engine::SceneObject> visual_;
  engine::quat visualRest_{1, 0, 0, 0};
  Fresh<engine::RaycastVehicle> vehicle_;
  bool inert_ = false;
  float throttle_ = 0, steer_ = 0, steerAngle_ = 0, lean_ = 0, speedKmh_ = 0;
  float wheelbase_ = 1.3f;
};

}  // namespace kits
