#pragma once
// An on-screen joystick: a finger dragged from the centre of its rectangle
// (or, when `floating`, from where it landed) sets two virtual axes to the
// offset divided by `radius`, held within the unit circle; screen-up is
// positive on the vertical axis. Letting go sets both to 0. `knob` names a UI
// element that the UI system moves with the finger (its UiRect's position is
// set to knobOffset() in canvas units); it is only drawn, never hit.

#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/input/on_screen_control.hpp"

namespace engine {

class OnScreenJoystick : public OnScreenControl {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0;  // travel in pixels; 0: half the rectangle's smaller side
  bool floating = false;
  Ref<SceneObject> knob;

  vec2 value() const { return value_; }
  // Where to draw the knob, in pixels from the joystick's centre.
  vec2 knobOffset() const { return vec2(value_.x, -value_.y) * travel(); }

 protected:
  void pointerDown(vec2 position) override;
  void pointerMove(vec2 position) override;
  void pointerUp() override;

 private:
  float travel() const;
  void write(vec2 value);
  vec2 origin_{0};
  vec2 value_{0};
};

}  // namespace engine
