#pragma once
// Steering shared by the car and the motorbike: the input ramps in and out at
// set rates (a key press becomes a short ramp, a stick is followed closely),
// and the lock narrows with speed so a full turn asks the tyres for a set
// sideways acceleration instead of spinning the vehicle.

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace kits {

// `current` moved towards `wanted` (both -1..1): at `rise` units a second
// outwards, at `back` units a second towards (and through) the centre.
inline float rampSteering(float current, float wanted, float rise, float back, float dt) {
  const bool outwards = std::abs(wanted) > std::abs(current) && wanted * current >= 0;
  return engine::moveTowards(current, wanted, (outwards ? rise : back) * dt);
}

// Degrees of lock at `speed` m/s: `maxAngle` when slow, narrowing so that a full
// turn of a vehicle `wheelbase` metres long corners at `lateralAccel` m/s^2.
inline float steeringLock(float maxAngle, float wheelbase, float speed, float lateralAccel) {
  const float v2 = speed * speed;
  if (v2 < 1e-3f) return maxAngle;
  return std::min(maxAngle, glm::degrees(std::atan(wheelbase * lateralAccel / v2)));
}

}  // namespace kits
