/*
 * Copies the virtual input state into plain fields once per frame. A constant table pairs each
 * button field with an input name and a kind of read, and onFrame walks it first because the
 * direction axes are built from the hold flags it fills. Sticks pass through a radial dead zone;
 * the look stick is then scaled by frame time and added to the mouse. The d-pad axes become hold
 * and press flags, using state kept from the previous frame. The table also supplies the
 * registered button fields and the list of input names.
 */
#include "game/common/look/input_control.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"

namespace kelda {
ENGINE_REGISTER(Kelda_InputControl, engine::Behaviour, "Kelda_InputControl") {
  // The shared description also adds one field per row of the button table, so both games expose
  // the same set.
  common::InputControl::describe(type);
}
}  // namespace kelda

namespace orvex {
ENGINE_REGISTER(Orvex_InputControl, engine::Behaviour, "Orvex_InputControl") {
  common::InputControl::describe(type);
}
}  // namespace orvex

namespace common {
namespace {

constexpr std::string_view kMoveX = "Joystick Move X", kMoveY = "Joystick Move Y";
constexpr std::string_view kLookX = "Joystick Look X", kLookY = "Joystick Look Y";
constexpr std::string_view kMouseX = "Mouse X", kMouseY = "Mouse Y";
constexpr std::string_view kFireTrigger = "Xbox R Trigger", kZoomTrigger = "Xbox L Trigger";
constexpr std::string_view kDpadX = "Xbox Dpad X", kDpadY = "Xbox Dpad Y";
constexpr std::string_view kWheel = "Mouse Scroll Wheel";
// A trigger has to read above this to count as held; a reading equal to it does not.
constexpr float kTriggerHeld = 0.1f;

using As = InputControl::ButtonRead::As;
using I = InputControl;

// One input may fill several fields, as "Use" does for held, pressed and released. fireHold and
// zoomHold have no row because onFrame merges those buttons with the trigger axes. A new row is
// enough to have a button read, registered and listed.
constexpr I::ButtonRead kButtonReads[] = {
    {"leftHold", "Left", As::held, &I::leftHold},
    {"rightHold", "Right", As::held, &I::rightHold},
    {"forwardHold", "Forward", As::held, &I::forwardHold},
    {"backHold", "Back", As::held, &I::backHold},
    {"firePress", "Fire", As::pressed, &I::firePress},
    {"zoomPress", "Zoom", As::pressed, &I::zoomPress},
    {"reloadPress", "Reload", As::pressed, &I::reloadPress},
    {"fireModePress", "Fire Mode", As::pressed, &I::fireModePress},
    {"jumpHold", "Jump", As::held, &I::jumpHold},
    {"jumpPress", "Jump", As::pressed, &I::jumpPress},
    {"crouchHold", "Crouch", As::held, &I::crouchHold},
    {"proneHold", "Prone", As::held, &I::proneHold},
    {"sprintHold", "Sprint", As::held, &I::sprintHold},
    {"leanLeftHold", "Lean Left", As::held, &I::leanLeftHold},
    {"leanRightHold", "Lean Right", As::held, &I::leanRightHold},
    {"useHold", "Use", As::held, &I::useHold},
    {"usePress", "Use", As::pressed, &I::usePress},
    {"usePressUp", "Use", As::released, &I::usePressUp},
    {"toggleCameraHold", "Toggle Camera", As::held, &I::toggleCameraHold},
    {"toggleCameraDown", "Toggle Camera", As::pressed, &I::toggleCameraDown},
    {"grenadeHold", "Throw Grenade", As::held, &I::grenadeHold},
    {"meleePress", "Melee Attack", As::pressed, &I::meleePress},
    {"flashlightPress", "Toggle Flashlight", As::pressed, &I::flashlightPress},
    {"holsterPress", "Holster Weapon", As::pressed, &I::holsterPress},
    {"dropPress", "Drop Weapon", As::pressed, &I::dropPress},
    {"bulletTimePress", "Bullet Time", As::pressed, &I::bulletTimePress},
    {"deadzonePress", "Toggle Deadzone Aiming", As::pressed, &I::deadzonePress},
    {"helpPress", "Help", As::pressed, &I::helpPress},
    {"menuPress", "Main Menu", As::pressed, &I::menuPress},
    {"pausePress", "Pause", As::pressed, &I::pausePress},
    {"selectNextPress", "Select Next Weapon", As::pressed, &I::selectNextPress},
    {"selectPrevPress", "Select Previous Weapon", As::pressed, &I::selectPrevPress},
    {"selectGrenPress", "Select Next Grenade", As::pressed, &I::selectGrenPress},
    {"selectWeap1Press", "Select Weapon 1", As::pressed, &I::selectWeap1Press},
    {"selectWeap2Press", "Select Weapon 2", As::pressed, &I::selectWeap2Press},
    {"selectWeap3Press", "Select Weapon 3", As::pressed, &I::selectWeap3Press},
    {"selectWeap4Press", "Select Weapon 4", As::pressed, &I::selectWeap4Press},
    {"selectWeap5Press", "Select Weapon 5", As::pressed, &I::selectWeap5Press},
    {"selectWeap6Press", "Select Weapon 6", As::pressed, &I::selectWeap6Press},
    {"selectWeap7Press", "Select Weapon 7", As::pressed, &I::selectWeap7Press},
    {"selectWeap8Press", "Select Weapon 8", As::pressed, &I::selectWeap8Press},
    {"selectWeap9Press", "Select Weapon 9", As::pressed, &I::selectWeap9Press},
    {"selectWeap0Press", "Select Weapon 0", As::pressed, &I::selectWeap0Press},
};

// The axes first, then every button once.
const std::vector<std::string_view>& allInputNames() {
  // Built on the first call and kept for the whole run, so the reference and the span made from it
  // stay valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out = {kMoveX,       kMoveY,       kLookX, kLookY, kMouseX, kMouseY,
                                         kFireTrigger, kZoomTrigger, kDpadX, kDpadY, kWheel};
    // "Jump" has two rows but is listed once. The direct reads of "Fire" and "Zoom" in onFrame are
    // covered too, since both names have a row here.
    for (const I::ButtonRead& read : kButtonReads)
      if (std::find(out.begin(), out.end(), read.input) == out.end()) out.push_back(read.input);
    return out;
  }();
  return names;
}

// -1, 0 or 1 from two opposing buttons; both held cancel out.
float buttonAxis(bool negative, bool positive) { return negative == positive ? 0.0f : (positive ? 1.0f : -1.0f); }

// A joystick's look deflection turned into a per-frame turn: v × |v|, scaled
// to what one frame at 60 frames per second would give.
float accelerate(float v, float smoothDelta) { return smoothDelta * (v * 0.25f) * (std::abs(v) * 4) * 60; }

// One d-pad axis: `value` above 0 holds the positive direction, below 0 the
// negative one; a press flag is raised on the first frame of each push only.
void readDpadAxis(float value, bool& negHold, bool& posHold, bool& negPress, bool& posPress, bool& negState,
                  bool& posState) {
  auto push = [](bool& hold, bool& press, bool& state, bool& otherHold, bool& otherPress, bool& otherState) {
    hold = true;
    // The press flag has to be taken from the old state before the next line sets it. A value of 1
    // on two frames in a row gives a press of true, then false, while the hold stays true.
    press = !state;
    state = true;
    // Clearing the opposite state means a jump straight from left to right raises a right press,
    // and a later jump back raises a left one.
    otherHold = otherPress = otherState = false;
  };
  if (value > 0) {
    push(posHold, posPress, posState, negHold, negPress, negState);
  } else if (value < 0) {
    push(negHold, negPress, negState, posHold, posPress, posState);
  } else {
    // Only a value that is neither above nor below 0 lands here; there is no threshold, so the
    // smallest push counts as held.
    negHold = posHold = negPress = posPress = negState = posState = false;
  }
}

}  // namespace

std::span<const InputControl::ButtonRead> InputControl::buttonReads() { return kButtonReads; }

std::span<const std::string_view> InputControl::inputNames() { return allInputNames(); }

engine::vec2 InputControl::applyDeadzone(engine::vec2 stick, float deadzone) {
  const float length = glm::length(stick);
  // Besides the dead zone itself, this keeps the divisions below from meeting a zero length
  // (possible when the dead zone is 0) or a zero or negative range (a dead zone of 1 or more).
  if (length < deadzone || length <= 0 || deadzone >= 1) return engine::vec2(0);
  // With a dead zone of 0.25, a stick at (0.625, 0) gives 0.375 / 0.75, so (0.5, 0). The length is
  // not capped: a reading longer than 1 comes out longer than 1.
  return stick / length * ((length - deadzone) / (1 - deadzone));
}

void InputControl::onFrame() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  for (const ButtonRead& read : kButtonReads) {
    switch (read.as) {
      case ButtonRead::As::held: this->*read.member = in.held(read.input); break;
      case ButtonRead::As::pressed: this->*read.member = in.pressed(read.input); break;
      case ButtonRead::As::released: this->*read.member = in.released(read.input); break;
    }
  }
  // Has to come after the loop, which fills the four direction holds it reads; before it, the
  // button axes would lag a frame.
  readDirections();
  // Either source is enough, so letting go of the trigger does not end the hold while the button
  // is down.
  fireHold = in.axisRaw(kFireTrigger) > kTriggerHeld || in.held("Fire");
  zoomHold = in.axisRaw(kZoomTrigger) > kTriggerHeld || in.held("Zoom");
  readDpad();
  mouseWheel = in.axis(kWheel);
}

void InputControl::readDirections() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  moveXButton = buttonAxis(leftHold, rightHold);
  moveYButton = buttonAxis(backHold, forwardHold);
  moveInput = applyDeadzone({in.axis(kMoveX), in.axis(kMoveY)}, deadzone);
  lookInput = applyDeadzone({in.axis(kLookX), in.axis(kLookY)}, deadzone);
  // Buttons and stick are summed without a clamp: right held with the stick fully right gives 2.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;
  const float smoothDelta = world().time.smoothDeltaTime;
  // The mouse reading goes in as it is, while the stick is scaled by the smoothed frame time. At
  // 1/60 s a deflection of 0.5 after the dead zone adds 0.25 and a full one adds 1, keeping the
  // sign.
  lookX = in.axisRaw(kMouseX) + accelerate(lookInput.x, smoothDelta);
  lookY = in.axisRaw(kMouseY) + accelerate(lookInput.y, smoothDelta);
}

void InputControl::readDpad() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  // The helper takes the negative direction first in each pair, so left comes before right here
  // and down before up below. All of these are bool references, so a swapped pair would still
  // compile.
  readDpadAxis(in.axis(kDpadX), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress, xboxDpadRightPress, xbdpLstate,
               xbdpRstate);
  readDpadAxis(in.axis(kDpadY), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress, xbdpDstate,
               xbdpUstate);
}

}  // namespace common
