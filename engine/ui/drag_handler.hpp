#pragma once
// A behaviour on a UI element that follows pointer drags across it implements
// DragHandler. A pointer pressed on the element (or on anything inside it that
// lets the press through to it, see UiSystem) drags it: the first movement
// begins the drag, every movement is a drag event, and the release ends it.
// Each event carries the pointer's movement since the last one, in screen
// pixels, y growing UPWARDS (dragging up the screen gives a positive y), the
// way look and aim code reads a drag.

#include "engine/core/math.hpp"

namespace engine {

struct PointerDrag {
  long long pointerId = 0;
  vec2 position{0};  // pixels from the top left of the screen
  vec2 delta{0};     // pixels since the last event of this drag; y up
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // The first movement of a pressed pointer, before its first onDrag.
  virtual void onBeginDrag(const PointerDrag&) {}
  virtual void onDrag(const PointerDrag& drag) = 0;
  // The pointer was released after at least one movement (delta: its last bit of movement).
  virtual void onEndDrag(const PointerDrag&) {}
};

}  // namespace engine
