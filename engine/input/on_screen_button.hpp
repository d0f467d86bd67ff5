#pragma once
// An on-screen button: holds a virtual button down while a pointer presses
// it. A tap (the runner's "tap", or a UI click) presses and releases it within
// one frame, which reads as pressed and released in that frame.

#include <string>

#include "engine/core/tappable.hpp"
#include "engine/input/on_screen_control.hpp"

namespace engine {

class OnScreenButton : public OnScreenControl, public Tappable {
 public:
  std::string button = "Fire";
  // An axis held at axisValue while the button is down (steering and pedal
  // buttons); empty for none.
  std::string axis;
  float axisValue = 1;

  bool tap() override;
  // Lifts the button at once without a release edge and forgets the pointer
  // (the control set it belongs to is being hidden).
  void forceRelease();

 protected:
  void pointerDown(vec2 position) override;
  void pointerUp() override;

 private:
  bool down_ = false;
};

}  // namespace engine
