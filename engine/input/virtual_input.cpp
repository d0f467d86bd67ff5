/*
 * Keeps named buttons and axes in two maps and turns writes made at any moment into per-frame
 * state. Button writes only mark a pending press or release; beginFrame turns the marks into the
 * held state and edges that last one frame, so a write shows to readers from the next frame on.
 * Axis writes land in the raw value at once, and beginFrame moves the smoothed value after it,
 * except on delta axes. A press or an axis write creates the entry for a new name, while reading
 * an unknown name gives false or 0 and creates nothing.
 */
#include "engine/input/virtual_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

VirtualInput& VirtualInput::get() {
  static VirtualInput input;
  return input;
}

void VirtualInput::press(std::string_view name) {
  Button& b = buttons_[std::string(name)];
  // Repeating a press on a held button gives no second edge. If a release is still pending, the
  // press cancels it, and the next frame shows a new pressed edge without a released one.
  if (b.held && !b.pendingRelease) return;
  b.pendingPress = true;
  b.pendingRelease = false;
}

void VirtualInput::release(std::string_view name) {
  auto it = buttons_.find(std::string(name));
  if (it == buttons_.end()) return;
  Button& b = it->second;
  if (b.pendingPress) {
    // Down and up within one frame: held for the next frame, released the one after.
    b.pendingRelease = true;
    return;
  }
  if (b.held) b.pendingRelease = true;
}

void VirtualInput::setAxis(std::string_view name, float value, AxisSource source) {
  Axis& a = axes_[std::string(name)];
  a.raw = std::clamp(value, -1.0f, 1.0f);
  a.delta = false;
  a.digital = source == AxisSource::digital;
}

void VirtualInput::setDeltaAxis(std::string_view name, float value) {
  Axis& a = axes_[std::string(name)];
  a.raw = a.smooth = value;
  a.delta = true;
  a.digital = false;
}

bool VirtualInput::axisDigital(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it != axes_.end() && it->second.digital;
}

bool VirtualInput::held(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.held;
}

bool VirtualInput::pressed(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.pressedFrame;
}

bool VirtualInput::released(std::string_view name) const {
  auto it = buttons_.find(std::string(name));
  return it != buttons_.end() && it->second.releasedFrame;
}

float VirtualInput::axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second.smooth;
}

float VirtualInput::axisRaw(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second.raw;
}

void VirtualInput::forceUp() {
  for (auto& [name, b] : buttons_) b = Button{};
}

void VirtualInput::forceUp(std::string_view name) {
  if (auto it = buttons_.find(std::string(name)); it != buttons_.end()) it->second = Button{};
}

void VirtualInput::holdStill() {
  forceUp();
  // Keeps the delta and digital marks; the zeros last until a writer sets the axis again.
  for (auto& [name, a] : axes_) a.raw = a.smooth = 0;
}

void VirtualInput::beginFrame(float dt) {
  for (auto& [name, b] : buttons_) {
    b.pressedFrame = b.releasedFrame = false;
    if (b.pendingPress) {
      // A release written with the press waits a frame, so a tap is seen held.
      b.pressedFrame = true;
      b.held = true;
      b.pendingPress = false;
    } else if (b.pendingRelease) {
      b.releasedFrame = true;
      b.held = false;
      b.pendingRelease = false;
    }
  }
  for (auto& [name, a] : axes_) {
    // A delta axis keeps its value across frames, so its writer has to write 0 when the movement
    // ends.
    if (a.delta) continue;
    if (a.raw == 0) {
      a.smooth = moveTowards(a.smooth, 0.0f, gravity * dt);
    } else {
      // Reversing direction snaps through zero first.
      if (a.smooth * a.raw < 0) a.smooth = 0;
      // With the default sensitivity of 3 and a dt of 0.1, the step is at most 0.3.
      a.smooth = moveTowards(a.smooth, a.raw, sensitivity * dt);
    }
  }
}

void VirtualInput::clear() {
  buttons_.clear();
  axes_.clear();
}

}  // namespace engine
