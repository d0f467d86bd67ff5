#pragma once
// Hides the pointer on its first frame and keeps it locked to the window.

#include "engine/core/component.hpp"

namespace common {

class CursorLockHide : public engine::Behaviour {
 public:
  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace common
