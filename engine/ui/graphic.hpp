#pragma once
// What UI elements that draw have in common: a colour and whether a pointer
// stops at them (a raycast target catches taps, so nothing below it gets them).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class UiGraphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  void SetColor(Color c) { color = c; }
};

}  // namespace engine
