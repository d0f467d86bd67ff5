/*
 * Converts a held pointer's distance from an origin into two virtual axes, and sets them back to 0
 * when the pointer goes.
 */
#include "engine/input/on_screen_joystick.hpp"

#include <algorithm>

#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

float OnScreenJoystick::travel() const {
  if (radius > 0) return radius;
  // At least 1 pixel, so an empty rectangle does not cause a division by zero in pointerMove().
  return std::max(1.0f, 0.5f * std::min(rect.z, rect.w));
}

void OnScreenJoystick::write(vec2 v) {
  value_ = v;
  VirtualInput::get().setAxis(horizontalAxis, v.x);
  VirtualInput::get().setAxis(verticalAxis, v.y);
}

void OnScreenJoystick::pointerDown(vec2 position) {
  origin_ = floating ? position : screenRect().center();
  pointerMove(position);
}

void OnScreenJoystick::pointerMove(vec2 position) {
  vec2 offset = (position - origin_) / travel();
  offset.y = -offset.y;
  const float length = glm::length(offset);
  // With a travel of 50, a finger 60 right and 80 up gives (1.2, 1.6), length 2, which is cut to
  // (0.6, 0.8).
  write(length > 1 ? offset / length : offset);
}

void OnScreenJoystick::pointerUp() { write(vec2(0)); }

ENGINE_REGISTER(OnScreenJoystick, OnScreenControl, "OnScreenJoystick") {
  type.field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
      .field("verticalAxis", &OnScreenJoystick::verticalAxis)
      .field("radius", &OnScreenJoystick::radius)
      .field("floating", &OnScreenJoystick::floating)
      .field("knob", &OnScreenJoystick::knob);
}

}  // namespace engine
