#pragma once
// The first-person input mapping on an aim camera rig: every frame it reads the
// named virtual buttons and axes and publishes them as flags and numbers for
// other behaviours to read. The look controller on the same rig reads lookX and
// lookY; the rest is there for scenes that want it.
//
// Both mission games with an over-the-shoulder aim carry it, each under its own
// name (Kelda_InputControl, Orvex_InputControl); the behaviour is the same.

#include <span>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace common {

class InputControl : public engine::Behaviour {
 public:
  float deadzone = 0.25f;  // radial dead zone of the two joysticks

  // The four direction buttons and the joysticks.
  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  float moveXButton = 0, moveYButton = 0;  // -1, 0 or 1
  engine::vec2 moveInput{0}, lookInput{0};  // after the dead zone
  float moveX = 0, moveY = 0;
  float lookX = 0, lookY = 0;  // what the look controller turns by

  bool fireHold = false, zoomHold = false;

  // The d-pad: holds, presses on the first frame of a push, and whether each
  // direction was already held last frame.
  bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadLeftPress = false, xboxDpadRightPress = false;
  bool xboxDpadUpHold = false, xboxDpadDownHold = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
  bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;

  float mouseWheel = 0;

  bool firePress = false, zoomPress = false, reloadPress = false, fireModePress = false;
  bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false, sprintHold = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool useHold = false, usePress = false, usePressUp = false;
  bool toggleCameraHold = false, toggleCameraDown = false;
  bool grenadeHold = false, meleePress = false, flashlightPress = false, holsterPress = false, dropPress = false;
  bool bulletTimePress = false, deadzonePress = false, helpPress = false, menuPress = false, pausePress = false;
  bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false,
       selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
       selectWeap9Press = false, selectWeap0Press = false;
  // Kept for scene files; nothing writes them.
  bool moveHold = false, movePress = false, throwHold = false;

  void onFrame() override;

  // A joystick reading after the radial dead zone: zero inside it, and from its
  // edge out the length grows again from 0 to 1 in the same direction.
  static engine::vec2 applyDeadzone(engine::vec2 stick, float deadzone);

  // Every virtual input name this mapping reads.
  static std::span<const std::string_view> inputNames();

  template <class T>
  static void describe(engine::TypeBuilder<T>& type);

  // A button field filled from one virtual button.
  struct ButtonRead {
    enum class As { held, pressed, released };
    const char* field;
    std::string_view input;
    As as;
    bool InputControl::*member;
  };
  static std::span<const ButtonRead> buttonReads();

 private:
  void readDirections();
  void readDpad();
};

template <class T>
void InputControl::describe(engine::TypeBuilder<T>& type) {
  using I = InputControl;
  type.field("deadzone", memberOf<T>(&I::deadzone))
      .field("moveXButton", memberOf<T>(&I::moveXButton))
      .field("moveYButton", memberOf<T>(&I::moveYButton))
      .field("moveInput", memberOf<T>(&I::moveInput))
      .field("lookInput", memberOf<T>(&I::lookInput))
      .field("moveX", memberOf<T>(&I::moveX))
      .field("moveY", memberOf<T>(&I::moveY))
      .field("lookX", memberOf<T>(&I::lookX))
      .field("lookY", memberOf<T>(&I::lookY))
      .field("fireHold", memberOf<T>(&I::fireHold))
      .field("zoomHold", memberOf<T>(&I::zoomHold))
      .field("xboxDpadLeftHold", memberOf<T>(&I::xboxDpadLeftHold))
      .field("xboxDpadRightHold", memberOf<T>(&I::xboxDpadRightHold))
      .field("xboxDpadLeftPress", memberOf<T>(&I::xboxDpadLeftPress))
      .field("xboxDpadRightPress", memberOf<T>(&I::xboxDpadRightPress))
      .field("xboxDpadUpHold", memberOf<T>(&I::xboxDpadUpHold))
      .field("xboxDpadDownHold", memberOf<T>(&I::xboxDpadDownHold))
      .field("xboxDpadUpPress", memberOf<T>(&I::xboxDpadUpPress))
      .field("xboxDpadDownPress", memberOf<T>(&I::xboxDpadDownPress))
      .field("xbdpLstate", memberOf<T>(&I::xbdpLstate))
      .field("xbdpRstate", memberOf<T>(&I::xbdpRstate))
      .field("xbdpUstate", memberOf<T>(&I::xbdpUstate))
      .field("xbdpDstate", memberOf<T>(&I::xbdpDstate))
      .field("mouseWheel", memberOf<T>(&I::mouseWheel))
      .field("moveHold", memberOf<T>(&I::moveHold))
      .field("movePress", memberOf<T>(&I::movePress))
      .field("throwHold", memberOf<T>(&I::throwHold));
  for (const ButtonRead& read : buttonReads()) type.field(read.field, memberOf<T>(read.member));
}

}  // namespace common

namespace kelda {
class Kelda_InputControl : public common::InputControl {};
}  // namespace kelda

namespace orvex {
class Orvex_InputControl : public common::InputControl {};
}  // namespace orvex
