#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (through libepoxy),
// resizable, high-DPI aware, with a fullscreen toggle (F11 or Alt+Enter) and
// vsync. It opens at the size asked for, made smaller (keeping its shape) when
// that does not fit the display's usable area, and centred on it. The same
// class opens a hidden window on SDL's offscreen video driver, which gives a GL
// context on machines without a display (headless screenshots, render tests).

#include <functional>
#include <string>

#include "engine/core/math.hpp"

union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Vont";
  int width = 1280, height = 720;  // window size (before any fitting to the display)
  bool fullscreen = false;         // the desktop's resolution, borderless
  bool offscreen = false;
  bool vsync = true;
};

// The smallest window the games lay out in.
inline constexpr glm::ivec2 kMinWindowSize{640, 360};

// `wanted` shrunk, keeping its shape, to fit `usable` (a display's area without
// task bars) less `margin` pixels each way for the window's frame, never below
// kMinWindowSize (or the usable area, when that is smaller still). A size that
// fits is kept; one with no area is the default 1280x720 fitted.
glm::ivec2 fitWindowSize(glm::ivec2 wanted, glm::ivec2 usable, int margin = 48);

struct KeyEvent {
  std::string name;  // SDL's key name: "F3", "Escape", "A", "Left"...
  bool down;
  bool repeat;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with `why` when no window or no GL 3.3 context could be had. A
  // desktop window on a machine with no display fails with advice.
  bool open(const WindowOptions& options, std::string& why);
  bool isOpen() const { return context_ != nullptr; }
  bool offscreen() const { return offscreen_; }

  std::function<void(const KeyEvent&)> onKey;
  // Every event as SDL gave it, before the window's own handling (input
  // devices; the pointers come from there).
  std::function<void(const SDL_Event&)> onEvent;

  // Handles pending events; false once the player closed the window.
  bool pollEvents();
  glm::ivec2 drawableSize() const;
  // In window coordinates, the units of SDL's mouse events.
  glm::ivec2 size() const;
  void toggleFullscreen();
  bool fullscreen() const;
  // The size of the window as last seen out of fullscreen (window
  // coordinates), for opening at it again next time.
  glm::ivec2 windowedSize() const { return windowed_; }
  // Called after the fullscreen toggle (F11, Alt+Enter) changed it.
  std::function<void(bool fullscreen)> onFullscreenChanged;
  // Shows the frame, then waits out the rest of the frame that the target
  // frame rate asks for (see paceDelay).
  void present();
  // Frames a second to pace to; 0 or less: the display's (vsync, else 60).
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  // How long to wait after showing a frame that took `spent` seconds since the
  // previous one: the rest of a 1/target second frame, or without a target the
  // rest of a 60 Hz frame when there is no vsync to pace by.
  static double paceDelay(double spent, int targetFrameRate, bool vsync);
  // Seconds since the previous call, at most a quarter second.
  float frameTime();

 private:
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool vsync_ = false;
  int targetFrameRate_ = -1;
  glm::ivec2 windowed_{0};
  unsigned long long lastCounter_ = 0, lastPresent_ = 0;
};

}  // namespace engine
