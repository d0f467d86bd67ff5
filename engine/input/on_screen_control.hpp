#pragma once
// Base of the on-screen controls (joystick, button, swipe area): a rectangle
// in screen space that takes pointers and writes virtual inputs. A control
// works without any UI as long as its rectangle is set; with `rectFromUi` the
// UI system writes `rect` from the layout of the UiRect on the same object at
// the start of every input phase, so the control takes pointers exactly where
// its images are drawn. While active and enabled it is registered with the
// world's InputSystem; deactivating it lets go of its pointer.

#include "engine/core/component.hpp"
#include "engine/input/pointer.hpp"

namespace engine {

class InputSystem;

class OnScreenControl : public Behaviour {
 public:
  OnScreenControl() = default;
  OnScreenControl(const OnScreenControl& o)
      : Behaviour(o), rect(o.rect), interactable(o.interactable), rectFromUi(o.rectFromUi) {}

  vec4 rect{0};  // [x, y, width, height] in pixels from the screen's top left
  bool interactable = true;
  bool rectFromUi = false;  // `rect` follows this object's UI layout

  ScreenRect screenRect() const { return ScreenRect::fromField(rect); }
  bool touched() const { return pointer_ >= 0; }

  void onActivate() override;
  void onDeactivate() override;

 protected:
  friend class InputSystem;
  virtual void pointerDown(vec2 /*position*/) {}
  virtual void pointerMove(vec2 /*position*/) {}
  // The pointer went up, was cancelled, or the control was switched off.
  virtual void pointerUp() {}
  // Each input phase, after the frame's edges are opened.
  virtual void inputFrame() {}

 private:
  int pointer_ = -1;
};

}  // namespace engine
