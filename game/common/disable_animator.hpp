#pragma once
// Switches off the animation controller on its own object when told to (an
// animation event or a button).

#include "engine/core/component.hpp"

namespace common {

class DisableAnimator : public engine::Behaviour {
 public:
  void DisableAnim();
};

}  // namespace common
