/*
 * Turns a pointer's press and release, or a tap, into a virtual button and, for pointers when an
 * axis is named, a digital axis value. down_ marks a press that still has to be undone.
 */
#include "engine/input/on_screen_button.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

bool OnScreenButton::tap() {
  if (!interactable || !isActiveAndEnabled()) return false;
  VirtualInput::get().press(button);
  VirtualInput::get().release(button);
  return true;
}

void OnScreenButton::forceRelease() {
  if (down_ && !axis.empty()) VirtualInput::get().setAxis(axis, 0, AxisSource::digital);
  down_ = false;
  VirtualInput::get().forceUp(button);
}

void OnScreenButton::pointerDown(vec2) {
  down_ = true;
  VirtualInput::get().press(button);
  if (!axis.empty()) VirtualInput::get().setAxis(axis, axisValue, AxisSource::digital);
}

void OnScreenButton::pointerUp() {
  // forceRelease() leaves the pointer captured in InputSystem, so its up can still arrive here;
  // down_ is false by then and nothing is released twice.
  if (!down_) return;
  down_ = false;
  VirtualInput::get().release(button);
  if (!axis.empty()) VirtualInput::get().setAxis(axis, 0, AxisSource::digital);
}

ENGINE_REGISTER(OnScreenButton, OnScreenControl, "OnScreenButton") {
  type.field("button", &OnScreenButton::button)
      .field("axis", &OnScreenButton::axis)
      .field("axisValue", &OnScreenButton::axisValue)
      .method("ForceRelease", &OnScreenButton::forceRelease);
}

}  // namespace engine
