#pragma once
// A swipe area: while a pointer drags over it, two delta axes hold this
// frame's movement in pixels times `sensitivity` (screen-up positive on the
// vertical axis); in frames without movement they read 0. Without a pointer
// it writes nothing, so the axes may be ones the mouse also drives.

#include <string>

#include "engine/input/on_screen_control.hpp"

namespace engine {

class SwipeArea : public OnScreenControl {
 public:
  std::string horizontalAxis = "HorizontalSwipe";
  std::string verticalAxis = "VerticalSwipe";
  float sensitivity = 1;

  void onDeactivate() override;

 protected:
  void pointerDown(vec2 position) override { last_ = position; }
  void pointerMove(vec2 position) override;
  void inputFrame() override;

 private:
  vec2 last_{0};
  vec2 moved_{0};
  bool writing_ = false;  // touched last frame, or moved by the lift
};

}  // namespace engine
