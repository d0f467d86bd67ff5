/*
 * Collects SDL events between frames and turns them into virtual input once per frame. handle()
 * keeps what is held, sums mouse and wheel movement and queues pointer events; apply() then hands
 * out the pointers, evaluates the bindings and sends changed buttons and axes to VirtualInput.
 * Pointers go first because whether a control took the mouse decides if the left button counts as
 * a binding. The per-frame sums and tap sets are cleared near the end of apply(), so events must
 * be handled before it to count in that frame.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/cursor.hpp"

namespace engine {

SdlInput::SdlInput(std::vector<Binding> bindings) : bindings_(std::move(bindings)) {}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::start() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::warning(std::string("input: game controllers are unavailable: ") + SDL_GetError());
  } else {
    // Set only on success: it pairs with the quit in the destructor, and without it no controller
    // is opened and the cursor is left alone.
    started_ = true;
  }
  // Controllers present at start arrive as device-added events too.
}

void SdlInput::setScreenSize(vec2 pixels, std::optional<vec2> window) {
  screen_ = pixels;
  window_ = window.value_or(pixels);
}

vec2 SdlInput::mouseAt(int x, int y) const {
  // Mouse events come in window units, which can differ from drawn pixels: with 1600 pixels in a
  // window 800 wide, x = 100 becomes 200. A zero window size falls back to a scale of 1.
  const vec2 scale(window_.x > 0 ? screen_.x / window_.x : 1.0f, window_.y > 0 ? screen_.y / window_.y : 1.0f);
  return vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

void SdlInput::pointer(const PointerEvent& e) {
  pointers_.push_back(e);
  // The callback sees the event at once, while the controls get it from the queue in apply().
  if (onPointer) onPointer(e);
}

int SdlInput::touchId(int64_t finger) {
  auto it = touches_.find(finger);
  if (it != touches_.end()) return it->second;
  return touches_[finger] = nextTouch_++;
}

void SdlInput::handle(const SDL_Event& e) {
  using Phase = PointerEvent::Phase;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) {
        keys_.insert(e.key.keysym.scancode);
        // Remembers a press whose release arrives before the next apply(), which would otherwise
        // go unseen; the key then reads as held for one frame.
        tappedKeys_.insert(e.key.keysym.scancode);
      }
      break;
    case SDL_KEYUP:
      keys_.erase(e.key.keysym.scancode);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        mouseButtons_.insert(e.button.button);
        tappedMouseButtons_.insert(e.button.button);
      } else {
        mouseButtons_.erase(e.button.button);
      }
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // A locked pointer is hidden and aims: its clicks are the mouse button's
      // bindings (fire), never a press or a release on the controls or the UI
      // under it. A press that began unlocked still ends where it began.
      if (down && Cursor::lockState() == CursorLock::locked) break;
      if (!down && !mousePointerDown_) break;
      mousePointerDown_ = down;
      pointer({0, down ? Phase::down : Phase::up, mouseAt(e.button.x, e.button.y)});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseMoved_ += vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      if (mousePointerDown_ && (e.motion.state & SDL_BUTTON_LMASK))
        pointer({0, Phase::move, mouseAt(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      wheel_ += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions run from 0 to 1 across the window.
      const vec2 at(e.tfinger.x * screen_.x, e.tfinger.y * screen_.y);
      const int id = touchId(e.tfinger.fingerId);
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::down : e.type == SDL_FINGERUP ? Phase::up : Phase::move;
      pointer({id, phase, at});
      // Forgotten after its up is queued, so a reused SDL finger id starts a new touch with a new
      // number.
      if (phase == Phase::up) touches_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (started_) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          // For an added device, cdevice.which is a device index; the later controller events
          // carry the instance id, so that is the key of pads_.
          SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          pads_[id].controller = c;
          log::info(std::string("input: game controller '") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") + "' connected");
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        if (it->second.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      pads_[e.cbutton.which].buttons.insert(e.cbutton.button);
      pads_[e.cbutton.which].tapped.insert(e.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      pads_[e.cbutton.which].buttons.erase(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // Sticks read up as positive, as the virtual axes do.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
      // SDL's range is -32768 to 32767, so one end lands just outside the unit range before the
      // clamp.
      pads_[e.caxis.which].axes[e.caxis.axis] = std::clamp(v, -1.0f, 1.0f);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has focus never send their up.
        keys_.clear();
        mouseButtons_.clear();
        tappedKeys_.clear();
        tappedMouseButtons_.clear();
        if (mousePointerDown_) pointer({0, Phase::cancel, vec2(0)});
        mousePointerDown_ = false;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        screen_ = window_ = vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      }
      break;
    default:
      break;
  }
}

float SdlInput::reading(const Binding& b) const {
  using S = Binding::Source;
  switch (b.source) {
    case S::key: return keys_.count(b.code) || tappedKeys_.count(b.code) ? 1.0f : 0.0f;
    case S::mouseButton:
      // A left press that a control took does not also act as a binding, so pressing an on-screen
      // button does not fire as well.
      if (b.code == SDL_BUTTON_LEFT && mouseOnControl_) return 0;
      return mouseButtons_.count(b.code) || tappedMouseButtons_.count(b.code) ? 1.0f : 0.0f;
    case S::mouseX: return mouseMoved_.x;
    case S::mouseY: return -mouseMoved_.y;
    case S::wheel: return wheel_;
    case S::padButton:
      for (auto& [id, pad] : pads_)
        if (pad.buttons.count(b.code) || pad.tapped.count(b.code)) return 1.0f;
      return 0.0f;
    case S::padAxis: {
      float best = 0;
      // With several controllers the one pushed furthest counts, sign kept: -0.8 beats 0.5.
      for (auto& [id, pad] : pads_)
        if (auto it = pad.axes.find(b.code); it != pad.axes.end() && std::abs(it->second) > std::abs(best)) best = it->second;
      const bool trigger = b.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || b.code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      if (!trigger && std::abs(best) < stickDeadzone) return 0;
      return best;
    }
  }
  return 0;
}

// A binding on a controller axis carries its own threshold; the rest need more than half. The test
// is signed, so a stick pushed to the negative side does not hold a button with threshold 0.5.
bool SdlInput::active(const Binding& b) const { return reading(b) > (b.source == Binding::Source::padAxis ? b.scale : 0.5f); }

void SdlInput::apply(VirtualInput& input, InputSystem& system) {
  for (const PointerEvent& p : pointers_) {
    const bool taken = system.pointer(p);
    if (p.id == 0 && p.phase == PointerEvent::Phase::down) mouseOnControl_ = taken;
    if (p.id == 0 && p.phase == PointerEvent::Phase::up) mouseOnControl_ = false;
  }
  pointers_.clear();

  std::unordered_map<std::string, bool> held;
  struct AxisValue {
    float digital = 0, analogue = 0;
    bool delta = false;
  };
  std::unordered_map<std::string, AxisValue> axes;
  for (const Binding& b : bindings_) {
    if (!b.axis) {
      // Rows for one target are joined with or. The entry is made even when nothing is held, which
      // is what lets the loop below see the release.
      held[b.target] = held[b.target] || active(b);
      continue;
    }
    AxisValue& a = axes[b.target];
    const float r = reading(b);
    switch (b.source) {
      case Binding::Source::key:
      case Binding::Source::mouseButton:
      case Binding::Source::padButton: a.digital += r * b.scale; break;
      case Binding::Source::mouseX:
      case Binding::Source::mouseY:
      case Binding::Source::wheel:
        a.delta = true;
        a.analogue += r * b.scale;
        break;
      case Binding::Source::padAxis:
        if (std::abs(r * b.scale) > std::abs(a.analogue)) a.analogue = r * b.scale;
        break;
    }
  }
  for (auto& [name, down] : held) {
    // Only changes are sent, so an idle key does not release a button that an on-screen control is
    // holding.
    bool& was = buttonsWritten_[name];
    if (down == was) continue;
    was = down;
    if (down)
      input.press(name);
    else
      input.release(name);
  }
  for (auto& [name, a] : axes) {
    // A stick pushed further than the keys say wins; otherwise the keys (or nothing) do.
    const bool fromStick = std::abs(a.analogue) > std::abs(a.digital);
    // Mouse and wheel movement is passed on unclamped. Otherwise a stick at 0.8 beats a look key
    // at 0.65, a tie goes to the keys, and two keys adding up to 2 are cut to 1.
    const float value = a.delta ? a.digital + a.analogue : fromStick ? a.analogue : std::clamp(a.digital, -1.0f, 1.0f);
    auto [it, fresh] = axesWritten_.try_emplace(name, Written{});
    // Let go, an axis stays with the kind of control that moved it last.
    const AxisSource source = a.delta || fromStick ? AxisSource::analogue
                              : a.digital != 0     ? AxisSource::digital
                                                   : it->second.source;
    if (!fresh && it->second.value == value && it->second.source == source) continue;
    // An axis first seen at rest sends nothing, so it cannot overwrite a value another source has
    // set.
    if (fresh && value == 0) continue;
    it->second = {value, source};
    if (a.delta)
      input.setDeltaAxis(name, value);
    else
      input.setAxis(name, value, source);
  }
  // Movement and taps belong to one frame; held keys, buttons and stick positions stay until an
  // event changes them.
  mouseMoved_ = vec2(0);
  wheel_ = 0;
  tappedKeys_.clear();
  tappedMouseButtons_.clear();
  for (auto& [id, pad] : pads_) pad.tapped.clear();
  applyCursor();
}

void SdlInput::applyCursor() {
  if (!started_) return;
  // Bit 2 is locked and bit 1 is visible, so a locked, hidden pointer is 2 and a free, visible one
  // is 1.
  const int wanted = (Cursor::lockState() == CursorLock::locked ? 2 : 0) | (Cursor::visible() ? 1 : 0);
  if (wanted == cursorApplied_) return;
  // A negative cursorApplied_ such as -1 has bit 2 set, so the > 0 test keeps it from passing for
  // an earlier lock.
  const bool locking = (wanted & 2) && !(cursorApplied_ > 0 && (cursorApplied_ & 2));
  cursorApplied_ = wanted;
  // Relative mode leaves SDL's idea of the pointer where it was and moves it
  // with the mouse; set it at the window's centre first, so the pointer that
  // shows again when the aim ends comes back from there.
  if (locking)
    if (SDL_Window* w = SDL_GetMouseFocus()) {
      int width = 0, height = 0;
      SDL_GetWindowSize(w, &width, &height);
      SDL_WarpMouseInWindow(w, width / 2, height / 2);
    }
  SDL_SetRelativeMouseMode(Cursor::lockState() == CursorLock::locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
