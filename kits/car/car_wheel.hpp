#pragma once
// One wheel of a car: a child object of the CarController's object placed at
// the wheel's centre at rest. The car hangs a suspension ray there and moves
// the wheel object (and its mesh children) with the suspension, steering and
// rolling.

#include "engine/core/component.hpp"

namespace kits {

class CarWheel : public engine::Behaviour {
 public:
  float radius = 0.36f;
  float suspensionDistance = 0.25f;   // travel, metres
  float stiffness = 38;               // per kilogram of car: acceleration per metre of compression
  float damping = 4.5f;
  float grip = 2.2f;                  // tyre friction
  bool steer = false;                 // turns with the steering (front wheels)
  bool drive = true;                  // engine torque goes here
  bool handbrake = false;             // locked by the handbrake (rear wheels)

  // Where the last physics step left it.
  bool grounded() const { return grounded_; }
  float slip() const { return slip_; }  // 0 full grip .. 1 sliding

 private:
  friend class CarController;
  friend class BikeController;
  friend class AeroplaneController;
  bool grounded_ = false;
  float slip_ = 0;
  float spin_ = 0;  // degrees about the axle
};

}  // namespace kits
