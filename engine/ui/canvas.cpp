/*
 * Registers the canvas fields and works out how many screen pixels one canvas unit takes.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.hpp"

namespace engine {

ENGINE_REGISTER(Canvas, Behaviour, "Canvas") {
  type.field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match)
      .field("scaleWithScreen", &Canvas::scaleWithScreen)
      .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(vec2 screen) const {
  if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Blends in powers of two: a 2560x720 screen against 1280x720 gives w = 1 and h = 0, so match
  // 0.5 yields about 1.41.
  float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(w + (h - w) * std::clamp(match, 0.0f, 1.0f));
}

}  // namespace engine
