#pragma once
// The pedals shared by the car and the motorbike: one "Vertical" input that
// drives, brakes while the vehicle rolls the other way and reverses once it
// has stopped; the drive force falling off towards the top speed; and what
// holds a vehicle back when both pedals are released (rolling resistance,
// and the engine's braking while someone has the controls), so letting go of
// the throttle at town speed stops it in a few lengths instead of rolling on.

#include <algorithm>

namespace kits {

// Under this speed (km/h) against the input a vehicle counts as stopped, so
// the input drives it that way instead of braking.
inline constexpr float kStoppedKmh = 2;

struct Pedals {
  float throttle = 0;  // -1..1: above 0 drives forward, below 0 reverses
  float brake = 0;     // 0..1
  bool released() const { return throttle == 0 && brake == 0; }
};

// `vertical` (-1..1) split into throttle and brake for a vehicle moving at `speedKmh`.
inline Pedals splitPedals(float vertical, float speedKmh) {
  Pedals p;
  if (vertical > 0) {
    if (speedKmh < -kStoppedKmh) p.brake = vertical;
    else p.throttle = vertical;
  } else if (vertical < 0) {
    if (speedKmh > kStoppedKmh) p.brake = -vertical;
    else p.throttle = vertical;
  }
  return p;
}

struct Engine {
  float force;         // newtons of drive at low speed, full throttle
  float topSpeed;      // km/h forward, where the drive stops
  float reverseSpeed;  // km/h backward, likewise
  float reverseShare;  // fraction of `force` in reverse
};

// Newtons of drive for `throttle` at `speedKmh`: strong pull away, falling to a
// quarter towards the top speed; a flat share of it in reverse.
inline float driveForce(const Engine& e, float throttle, float speedKmh) {
  if (throttle > 0 && speedKmh < e.topSpeed) {
    const float ratio = std::clamp(speedKmh / std::max(1.0f, e.topSpeed), -1.0f, 1.0f);
    return throttle * e.force * (1.0f - 0.75f * ratio * ratio);
  }
  if (throttle < 0 && -speedKmh < e.reverseSpeed) return throttle * e.force * e.reverseShare;
  return 0;
}

// Newtons holding back a vehicle of `mass` kg on the road: rolling resistance
// (a fraction of its weight) always, and `engineBraking` (m/s^2) on top while
// `engineHolds` (controls on, both pedals released). Braking is the brakes'
// own, without the engine's share on top.
inline float coastingResistance(float mass, float rollingResistance, float engineBraking, bool engineHolds) {
  return mass * (rollingResistance * 9.81f + (engineHolds ? engineBraking : 0.0f));
}

}  // namespace kits
