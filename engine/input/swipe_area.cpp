#include "engine/input/swipe_area.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

void SwipeArea::pointerMove(vec2 position) {
  moved_ += position - last_;
  last_ = position;
}

void SwipeArea::inputFrame() {
  // Untouched, the axes are left to their other writers (the mouse, when they
  // are "Mouse X" and "Mouse Y"); the frame after a lift still writes the last
  // movement, and then 0 once.
  if (!touched() && !writing_) return;
  VirtualInput::get().setDeltaAxis(horizontalAxis, moved_.x * sensitivity);
  VirtualInput::get().setDeltaAxis(verticalAxis, -moved_.y * sensitivity);
  writing_ = touched() || moved_ != vec2(0);
  moved_ = vec2(0);
}

void SwipeArea::onDeactivate() {
  OnScreenControl::onDeactivate();
  moved_ = vec2(0);
  writing_ = false;
  VirtualInput::get().setDeltaAxis(horizontalAxis, 0);
  VirtualInput::get().setDeltaAxis(verticalAxis, 0);
}

ENGINE_REGISTER(SwipeArea, OnScreenControl, "SwipeArea") {
  type.field("horizontalAxis", &SwipeArea::horizontalAxis)
      .field("verticalAxis", &SwipeArea::verticalAxis)
      .field("sensitivity", &SwipeArea::sensitivity);
}

}  // namespace engine
