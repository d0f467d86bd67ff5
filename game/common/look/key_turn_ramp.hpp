#pragma once
// Turning the aim by keys, fine enough to aim with: a key-like push (keys, the
// d-pad, on-screen arrows: an axis written as 0 or ±1) starts turning slowly and
// builds up while it is held, so a short tap nudges the aim by a degree or two
// and a held key still swings round quickly. Analogue input (a stick, an
// autopilot) turns at its push times the full rate at once: a stick aims finely
// by how far it is pushed.
//
// The rate while a key is held, as a share of the full rate:
//
//   held 0 .. 0.25 s    a quarter (about 27 degrees a second at a full 110)
//   held 0.25 .. 0.6 s  rising evenly to the full rate
//   held past 0.6 s     the full rate
//
// The turn is the integral of that rate over the time held, so a tap or a hold
// of the same length turns the same at any frame rate. Letting go, or pushing
// the other way, starts the ramp again.

#include <string_view>

namespace common {

class KeyTurnRamp {
 public:
  static constexpr float kSlowShare = 0.25f;  // of the full rate, for the first kSlowFor
  static constexpr float kSlowFor = 0.25f;    // seconds
  static constexpr float kFullAfter = 0.6f;   // seconds held until the full rate

  // Degrees to turn over `dt` for a push `value` (clamped to -1..1) at
  // `fullSpeed` degrees a second; `digital` says whether the push is key-like.
  float turn(float value, bool digital, float fullSpeed, float dt);
  // The same for a virtual input axis, read raw with the kind of its last writer.
  float turnBy(std::string_view axis, float fullSpeed, float dt);

  // Seconds at the full rate that a key held `seconds` is worth: the integral
  // of the rate share from 0 to `seconds`.
  static float fullRateSeconds(float seconds);

  float heldFor() const { return held_; }
  void reset() { held_ = 0, direction_ = 0; }

 private:
  float held_ = 0;       // seconds the key-like push has been held this way
  float direction_ = 0;  // -1 or 1 while held, 0 when let go
};

}  // namespace common
