/*
 * Turns a held key into degrees by taking the ramp's integral at the hold times before and after
 * the frame and using the difference.
 */
#include "game/common/look/key_turn_ramp.hpp"

#include <algorithm>

#include "engine/input/virtual_input.hpp"

namespace common {

float KeyTurnRamp::fullRateSeconds(float seconds) {
  constexpr float s = kSlowShare, rise = kFullAfter - kSlowFor;
  const float t = std::max(seconds, 0.0f);
  if (t <= kSlowFor) return s * t;
  if (t <= kFullAfter) {
    const float into = t - kSlowFor;
    // Held 0.6 s, this gives 0.15 + 0.13125 = 0.28125 full-rate seconds, about 31 degrees at 110 a
    // second.
    return s * t + (1 - s) * into * into / (2 * rise);
  }
  return s * kFullAfter + (1 - s) * rise / 2 + (t - kFullAfter);
}

float KeyTurnRamp::turn(float value, bool digital, float fullSpeed, float dt) {
  const float v = std::clamp(value, -1.0f, 1.0f);
  if (!digital || v == 0) {
    // Analogue input clears the hold too, so a key pressed after a stick starts slowly.
    reset();
    return v * fullSpeed * dt;
  }
  const float direction = v > 0 ? 1.0f : -1.0f;
  if (direction != direction_) held_ = 0, direction_ = direction;
  const float before = held_;
  held_ += std::max(dt, 0.0f);
  return v * fullSpeed * (fullRateSeconds(held_) - fullRateSeconds(before));
}

float KeyTurnRamp::turnBy(std::string_view axis, float fullSpeed, float dt) {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  return turn(in.axisRaw(axis), in.axisDigital(axis), fullSpeed, dt);
}

}  // namespace common
