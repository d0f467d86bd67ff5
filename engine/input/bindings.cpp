/*
 * Builds the default table that ties keyboard, mouse and game-controller inputs to virtual button
 * and axis names. The table is made once, on the first call for it, and shared read-only from then
 * on; the name lookup scans the same table. One physical control may appear in several rows, and
 * several controls may share a target, so a reader has to combine the rows of a target instead of
 * taking the first match. Row order matters where mouse and stick feed the same axis, because
 * SdlInput folds rows in sequence.
 */
#include "engine/input/bindings.hpp"

#include <SDL2/SDL.h>

namespace engine {
namespace {

using S = Binding::Source;

// For a controller axis the 0.5 is the reading above which the button counts as held; SdlInput
// compares the other sources with its own fixed 0.5 and ignores this field.
Binding button(S source, int code, const char* name) { return {source, code, name, 0.5f, false}; }
Binding axis(S source, int code, const char* name, float scale) { return {source, code, name, scale, true}; }

std::vector<Binding> makeDefaults() {
  std::vector<Binding> b;
  auto keyAxis = [&](SDL_Scancode k, const char* name, float v) { b.push_back(axis(S::key, k, name, v)); };
  auto key = [&](SDL_Scancode k, const char* name) { b.push_back(button(S::key, k, name)); };
  auto pad = [&](SDL_GameControllerButton p, const char* name) { b.push_back(button(S::padButton, p, name)); };
  auto stick = [&](SDL_GameControllerAxis a, const char* name, float scale) { b.push_back(axis(S::padAxis, a, name, scale)); };

  // Moving, steering, flying: WASD and the arrow keys, the left stick, the d-pad.
  struct Direction {
    SDL_Scancode key;
    const char* axis;
    float value;
    const char* button;
  };
  // Each row yields two bindings, so W both adds 1 to Vertical and holds the button Forward.
  const Direction directions[] = {
      {SDL_SCANCODE_W, "Vertical", 1, "Forward"},   {SDL_SCANCODE_UP, "Vertical", 1, "Forward"},
      {SDL_SCANCODE_S, "Vertical", -1, "Back"},     {SDL_SCANCODE_DOWN, "Vertical", -1, "Back"},
      {SDL_SCANCODE_D, "Horizontal", 1, "Right"},   {SDL_SCANCODE_RIGHT, "Horizontal", 1, "Right"},
      {SDL_SCANCODE_A, "Horizontal", -1, "Left"},   {SDL_SCANCODE_LEFT, "Horizontal", -1, "Left"},
  };
  for (const Direction& d : directions) {
    keyAxis(d.key, d.axis, d.value);
    key(d.key, d.button);
  }
  stick(SDL_CONTROLLER_AXIS_LEFTX, "Horizontal", 1);
  stick(SDL_CONTROLLER_AXIS_LEFTY, "Vertical", 1);
  stick(SDL_CONTROLLER_AXIS_LEFTX, "Joystick Move X", 1);
  stick(SDL_CONTROLLER_AXIS_LEFTY, "Joystick Move Y", 1);
  stick(SDL_CONTROLLER_AXIS_RIGHTX, "Joystick Look X", 1);
  stick(SDL_CONTROLLER_AXIS_RIGHTY, "Joystick Look Y", 1);
  b.push_back(button(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"));
  b.push_back(button(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"));
  b.push_back(button(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_UP, "Forward"));
  b.push_back(button(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Back"));
  // The d-pad moves and steers as the keys do.
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Horizontal", 1));
  // Opposite directions cancel: right and left together sum to 1 - 1 = 0. D-pad right with the D
  // key sums to 2, which SdlInput clamps to 1.
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Horizontal", -1));
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_UP, "Vertical", 1));
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Vertical", -1));

  // Looking and aiming: the mouse (0.1 per pixel) and the right stick.
  b.push_back(axis(S::mouseX, 0, "Mouse X", 0.1f));
  // SdlInput has already turned the sign so that upward movement is positive; 10 pixels up in one
  // frame give 10 * 0.1 = 1.
  b.push_back(axis(S::mouseY, 0, "Mouse Y", 0.1f));
  b.push_back(axis(S::wheel, 0, "Mouse ScrollWheel", 0.1f));
  b.push_back(axis(S::wheel, 0, "Mouse Scroll Wheel", 0.1f));
  // These must stay after the mouse rows. A stick value replaces the running sum only when it is
  // larger in size: 3 pixels of mouse give 0.3, and a full push of 0.5 takes over. Ahead of the
  // mouse rows, the stick's 0.5 would have the mouse's 0.3 added to it.
  stick(SDL_CONTROLLER_AXIS_RIGHTX, "Mouse X", 0.5f);
  stick(SDL_CONTROLLER_AXIS_RIGHTY, "Mouse Y", 0.5f);
  // A full push leaves SdlInput as 20, since only sums from keys and buttons are clamped to 1
  // there.
  stick(SDL_CONTROLLER_AXIS_RIGHTX, "HorizontalSwipe", 20);
  stick(SDL_CONTROLLER_AXIS_RIGHTY, "VerticalSwipe", 20);
  // Looking and aiming with keys: I J K L are the right stick held part of the
  // way on the look axes (a full push turns an aim camera too fast for a key).
  // The mouse axes are left out, so the keys do not also orbit driving cameras.
  constexpr float kLookKey = 0.65f;
  keyAxis(SDL_SCANCODE_L, "Joystick Look X", kLookKey);
  keyAxis(SDL_SCANCODE_J, "Joystick Look X", -kLookKey);
  keyAxis(SDL_SCANCODE_I, "Joystick Look Y", kLookKey);
  keyAxis(SDL_SCANCODE_K, "Joystick Look Y", -kLookKey);

  // Weapons and actions.
  b.push_back(button(S::mouseButton, SDL_BUTTON_LEFT, "Fire"));
  b.push_back(button(S::mouseButton, SDL_BUTTON_LEFT, "FireBullets"));
  b.push_back(button(S::mouseButton, SDL_BUTTON_RIGHT, "Zoom"));
  b.push_back(button(S::mouseButton, SDL_BUTTON_RIGHT, "FireMissile"));
  key(SDL_SCANCODE_LCTRL, "FireBullets");
  // FireBullets is held while at least one of its rows is active, so letting go of F with left
  // Ctrl still down does not release it.
  key(SDL_SCANCODE_F, "FireBullets");
  key(SDL_SCANCODE_G, "FireMissile");
  key(SDL_SCANCODE_Q, "ShootingMode");
  key(SDL_SCANCODE_T, "Transform");
  key(SDL_SCANCODE_SPACE, "Jump");
  key(SDL_SCANCODE_SPACE, "Handbrake");
  // Enter confirms too: the box and panel buttons that Space (Jump) presses.
  key(SDL_SCANCODE_RETURN, "Jump");
  key(SDL_SCANCODE_KP_ENTER, "Jump");
  keyAxis(SDL_SCANCODE_Z, "Yaw", -1);
  keyAxis(SDL_SCANCODE_X, "Yaw", 1);
  keyAxis(SDL_SCANCODE_PAGEUP, "Throttle", 1);
  keyAxis(SDL_SCANCODE_PAGEDOWN, "Throttle", -1);
  key(SDL_SCANCODE_R, "Reload");
  key(SDL_SCANCODE_E, "Use");
  key(SDL_SCANCODE_C, "Crouch");
  key(SDL_SCANCODE_LSHIFT, "Sprint");
  key(SDL_SCANCODE_ESCAPE, "Pause");
  key(SDL_SCANCODE_P, "Pause");
  pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "FireBullets");
  pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "FireMissile");
  pad(SDL_CONTROLLER_BUTTON_Y, "ShootingMode");
  pad(SDL_CONTROLLER_BUTTON_X, "Transform");
  pad(SDL_CONTROLLER_BUTTON_A, "Jump");
  pad(SDL_CONTROLLER_BUTTON_A, "Handbrake");
  pad(SDL_CONTROLLER_BUTTON_B, "Use");
  pad(SDL_CONTROLLER_BUTTON_START, "Pause");
  stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Xbox R Trigger", 1);
  stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Xbox L Trigger", 1);
  // The trigger also acts as a button here: at 0.6 of its travel it is above the 0.5 from button()
  // and Fire is held, at 0.4 it is not.
  b.push_back(button(S::padAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Fire"));
  b.push_back(button(S::padAxis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Zoom"));

  // The mouse buttons and modifier keys by their own names, for views that orbit
  // and zoom with the mouse.
  b.push_back(button(S::mouseButton, SDL_BUTTON_LEFT, "Mouse0"));
  b.push_back(button(S::mouseButton, SDL_BUTTON_RIGHT, "Mouse1"));
  b.push_back(button(S::mouseButton, SDL_BUTTON_MIDDLE, "Mouse2"));
  key(SDL_SCANCODE_LALT, "LeftAlt");
  key(SDL_SCANCODE_LCTRL, "LeftControl");
  // First-person actions of the aim cameras' input mapping.
  key(SDL_SCANCODE_B, "Fire Mode");
  key(SDL_SCANCODE_Y, "Prone");
  key(SDL_SCANCODE_LEFTBRACKET, "Lean Left");
  key(SDL_SCANCODE_RIGHTBRACKET, "Lean Right");
  key(SDL_SCANCODE_V, "Toggle Camera");
  key(SDL_SCANCODE_N, "Throw Grenade");
  key(SDL_SCANCODE_SEMICOLON, "Melee Attack");
  key(SDL_SCANCODE_APOSTROPHE, "Toggle Flashlight");
  key(SDL_SCANCODE_H, "Holster Weapon");
  key(SDL_SCANCODE_U, "Drop Weapon");
  key(SDL_SCANCODE_TAB, "Bullet Time");
  key(SDL_SCANCODE_O, "Toggle Deadzone Aiming");
  key(SDL_SCANCODE_F1, "Help");
  key(SDL_SCANCODE_M, "Main Menu");
  key(SDL_SCANCODE_PERIOD, "Select Next Weapon");
  key(SDL_SCANCODE_COMMA, "Select Previous Weapon");
  key(SDL_SCANCODE_SLASH, "Select Next Grenade");
  // SDL numbers the scancodes 1 to 9 and then 0, so the keys are listed out; SDL_SCANCODE_0 + i
  // would be wrong from i = 1 on.
  const SDL_Scancode digits[] = {SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                                 SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9};
  static const char* const weapons[] = {"Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3",
                                        "Select Weapon 4", "Select Weapon 5", "Select Weapon 6", "Select Weapon 7",
                                        "Select Weapon 8", "Select Weapon 9"};
  for (int i = 0; i < 10; ++i) key(digits[i], weapons[i]);
  pad(SDL_CONTROLLER_BUTTON_LEFTSTICK, "Sprint");
  pad(SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Crouch");
  pad(SDL_CONTROLLER_BUTTON_BACK, "Main Menu");

  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Xbox Dpad X", 1));
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Xbox Dpad X", -1));
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_UP, "Xbox Dpad Y", 1));
  b.push_back(axis(S::padButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Xbox Dpad Y", -1));
  return b;
}

}  // namespace

// The static is initialised on the first call, once even if threads race, and the returned
// reference stays valid until static objects are destroyed at exit.
const std::vector<Binding>& defaultBindings() {
  static const std::vector<Binding> bindings = makeDefaults();
  return bindings;
}

// Looks only at the default table, not at bindings handed to an SdlInput. The comparison is exact,
// so "fire" does not match "Fire".
bool isBound(std::string_view input) {
  for (const Binding& b : defaultBindings())
    if (b.target == input) return true;
  return false;
}

}  // namespace engine
