#pragma once
// Where a UI element sits inside its parent's rectangle. Coordinates are
// canvas units from the top left, y growing downwards; the canvas scales units
// to pixels. The anchors are fractions of the parent (0,0 its top left, 1,1
// its bottom right): equal anchors pin the element to a point, different ones
// stretch it with the parent. `size` is added to the anchors' span;
// `position` moves the element's pivot away from the anchors' pivot point.
// An element without a UiRect fills its parent.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/painter.hpp"

namespace engine {

class UiRect : public Component {
 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 position{0, 0};
  vec2 size{100, 100};

  // This element's rectangle in pixels, inside `parent` (pixels), at `scale` pixels a unit.
  Rect place(const Rect& parent, float scale) const;
};

}  // namespace engine
