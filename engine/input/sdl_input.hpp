#pragma once
// Keyboard, mouse, touch and game controllers of an SDL window, turned into
// virtual inputs through a binding table (defaultBindings() unless given).
// The window hands every SDL event to handle(); the input phase then writes
// what changed (InputDevice::apply). Touches and the mouse's primary button
// are also pointers for the on-screen controls, and the same pointers go out
// through onPointer as they arrive (the window's UI listens there); a mouse
// press that lands on a control does not count as a mouse-button binding.
// While the cursor is locked (aiming) the mouse's button is no pointer for
// either: it only drives its bindings.
//
// Each virtual input is written only when its value changes, so on-screen
// controls and scripts that write the same names are not overwritten by an
// idle device. A key or button that went down since the last input phase
// counts as down in this one even if it is already up again, so a tap shorter
// than a frame still presses (and, a phase later, releases) its bindings.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/bindings.hpp"
#include "engine/input/input_system.hpp"

union SDL_Event;

namespace engine {

class SdlInput : public InputDevice {
 public:
  explicit SdlInput(std::vector<Binding> bindings = defaultBindings());
  ~SdlInput() override;

  // Opens the game-controller subsystem and the controllers already plugged
  // in, and lets apply() set the window's cursor. Without it (tests), events
  // are still understood.
  void start();
  // The drawable's size in pixels, and the window's in the units of SDL's
  // mouse events when they differ (high-density screens): pointers are in
  // drawable pixels.
  void setScreenSize(vec2 pixels, std::optional<vec2> window = std::nullopt);

  void handle(const SDL_Event& event);
  void apply(VirtualInput& input, InputSystem& system) override;

  // Each pointer as handle() makes it, before apply() hands it to the
  // on-screen controls: the touches, and the mouse's primary button and its
  // drags unless the cursor was locked when it went down.
  std::function<void(const PointerEvent&)> onPointer;

  float stickDeadzone = 0.15f;

 private:
  struct Pad {
    void* controller = nullptr;
    std::unordered_set<int> buttons;
    std::unordered_set<int> tapped;  // went down since the last apply()
    std::unordered_map<int, float> axes;
  };
  bool active(const Binding& b) const;
  float reading(const Binding& b) const;
  int touchId(int64_t finger);
  vec2 mouseAt(int x, int y) const;
  void pointer(const PointerEvent& e);
  void applyCursor();

  std::vector<Binding> bindings_;
  std::unordered_set<int> keys_;
  std::unordered_set<int> mouseButtons_;
  // Went down since the last apply(), whether or not still down.
  std::unordered_set<int> tappedKeys_, tappedMouseButtons_;
  std::unordered_map<int32_t, Pad> pads_;
  vec2 mouseMoved_{0};
  float wheel_ = 0;
  bool mouseOnControl_ = false;
  bool mousePointerDown_ = false;  // the left button's pointer was handed to the controls
  std::vector<PointerEvent> pointers_;
  std::unordered_map<int64_t, int> touches_;
  int nextTouch_ = 1;
  vec2 screen_{1280, 720};
  vec2 window_{1280, 720};
  std::unordered_map<std::string, bool> buttonsWritten_;
  struct Written {
    float value = 0;
    AxisSource source = AxisSource::analogue;
  };
  std::unordered_map<std::string, Written> axesWritten_;
  bool started_ = false;
  int cursorApplied_ = -1;
};

}  // namespace engine
