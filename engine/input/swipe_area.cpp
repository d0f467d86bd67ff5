#include "engine/input/swipe_area.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

void SwipeArea::pointerMove(vec2 position) {
  moved_ += position - last_;
  last_ = position;
}

void SwipeArea::inputFrame() {
  VirtualInput::get().setDeltaAxis(horizontalAxis, moved_.x * sensitivity);
  VirtualInput::get().setDeltaAxis(verticalAxis, -moved_.y * sensitivity);
  moved_ = vec2(0);
}

void SwipeArea::onDeactivate() {
  OnScreenControl::onDeactivate();
  moved_ = vec2(0);
  VirtualInput::get().setDeltaAxis(horizontalAxis, 0);
  VirtualInput::get().setDeltaAxis(verticalAxis, 0);
}

ENGINE_REGISTER(SwipeArea, OnScreenControl, "SwipeArea") {
  type.field("horizontalAxis", &SwipeArea::horizontalAxis)
      .field("verticalAxis", &SwipeArea::verticalAxis)
      .field("sensitivity", &SwipeArea::sensitivity);
}

}  // namespace engine
