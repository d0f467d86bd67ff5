#pragma once
// The root of a UI tree: the object with a Canvas covers the whole screen and
// its children are laid out inside it. With `scaleWithScreen`, a canvas unit
// grows with the screen so that `referenceResolution` fills it: `match` 0
// follows the width, 1 the height, values between blend the two. Canvases draw
// in rising `sortOrder`, later ones on top.

#include "engine/core/active_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Canvas : public ListedBehaviour<Canvas> {
 public:
  vec2 referenceResolution{1280, 720};
  float match = 0.5f;
  bool scaleWithScreen = true;
  int sortOrder = 0;

  // Pixels per canvas unit on a screen of `screen` pixels.
  float scaleFor(vec2 screen) const;
};

}  // namespace engine
