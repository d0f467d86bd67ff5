/*
 * Turns an element's anchors, pivot, offset and size into a pixel rectangle inside its parent's.
 */
#include "engine/ui/ui_rect.hpp"

#include "engine/data/registry.hpp"

namespace engine {

ENGINE_REGISTER(UiRect, Component, "UiRect") {
  type.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("position", &UiRect::position)
      .field("size", &UiRect::size);
}

Rect UiRect::place(const Rect& parent, float scale) const {
  const vec2 span = parent.size();
  const vec2 boxMin = parent.min + anchorMin * span, boxMax = parent.min + anchorMax * span;
  // With equal anchors the span is zero and size alone counts: 100 units at scale 2 give 200
  // pixels.
  const vec2 extent = (boxMax - boxMin) + size * scale;
  const vec2 pivotPoint = glm::mix(boxMin, boxMax, pivot) + position * scale;
  const vec2 min = pivotPoint - pivot * extent;
  return {min, min + extent};
}

}  // namespace engine
