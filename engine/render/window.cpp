/*
 * Opens an SDL window with an OpenGL context, turns SDL's event queue into callbacks and paces the
 * frames. Until open has made a window, the size queries give zero, and present and
 * toggleFullscreen return at once. frameTime and present keep separate counter marks, so measuring
 * the game's time step does not disturb the pacing. The video subsystem stays up for as long as
 * window_ is set.
 */
#include "engine/render/window.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

std::string noDisplayAdvice(std::string_view detail) {
  return "no display to open a window on (" + std::string(detail) +
         "). Run with --headless; add --screenshot T:FILE to save frames, which renders through SDL's "
         "offscreen driver (SDL_VIDEODRIVER=offscreen) without a display";
}
}  // namespace

glm::ivec2 fitWindowSize(glm::ivec2 wanted, glm::ivec2 usable, int margin) {
  if (wanted.x <= 0 || wanted.y <= 0) wanted = {1280, 720};
  if (usable.x <= 0 || usable.y <= 0) return wanted;
  // The margin comes off both sides, but the room never drops below the smallest layout or the
  // display itself: a usable 1024x768 with margin 48 leaves 928x672.
  const glm::ivec2 room = glm::max(usable - 2 * margin, glm::min(usable, kMinWindowSize));
  // One factor for both axes keeps the shape, and the 1.0 prevents enlarging. 1280x720 in a room
  // of 928x672 takes min(1, 0.725, 0.933), which gives about 928x522.
  const double scale = std::min({1.0, static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y});
  glm::ivec2 size(static_cast<int>(wanted.x * scale), static_cast<int>(wanted.y * scale));
  // Not below the smallest layout, unless the display itself is smaller.
  const glm::ivec2 floor = glm::min(kMinWindowSize, usable);
  // For extreme shapes the limits win over the proportions: 2000x100 on a usable 1920x1080 scales
  // to 1824x91, then is raised to 1824x360.
  return glm::clamp(size, floor, glm::max(floor, usable));
}

// The context goes before the window it belongs to. The subsystem is quit only when window_ is
// set, because the failures in open that come before that have already quit it.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(sdl(window_));
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowOptions& options, std::string& why) {
  offscreen_ = options.offscreen;
  // The driver is picked when the video subsystem starts, so the hint has to be settled before
  // SDL_InitSubSystem.
  if (offscreen_)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = offscreen_ ? std::string("offscreen video: ") + SDL_GetError() : noDisplayAdvice(SDL_GetError());
    return false;
  }
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A driver named in SDL_VIDEODRIVER was asked for and is accepted, even if it shows nothing.
  if (!offscreen_ && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    // SDL fell back to a driver with nothing to show on.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = noDisplayAdvice("SDL found only its '" + std::string(driver) + "' video driver");
    return false;
  }
  // These attributes take effect only if set before the window and its context are created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  glm::ivec2 size(options.width, options.height);
  if (!offscreen_) {
    // Fit the display the window opens on (the first): a 1280x720 window on a
    // 1024x768 screen would hang off both sides.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = fitWindowSize(size, {usable.w, usable.h});
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  auto* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!w) {
    why = std::string("window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  window_ = w;
  windowed_ = size;
  // On a display smaller than the usual minimum the limit follows the fitted size down, so it does
  // not force the window larger than the screen.
  if (!offscreen_) SDL_SetWindowMinimumSize(w, std::min(size.x, kMinWindowSize.x), std::min(size.y, kMinWindowSize.y));
  context_ = SDL_GL_CreateContext(w);
  // Nothing is torn down here: window_ is already set, so the destructor destroys the window and
  // quits the subsystem. isOpen stays false.
  if (!context_) {
    why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  // Records whether the driver really accepted the swap interval, since paceDelay falls back to 60
  // Hz when it did not.
  vsync_ = options.vsync && !offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  lastCounter_ = lastPresent_ = SDL_GetPerformanceCounter();
  return true;
}

bool Window::pollEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (onEvent) onEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on after a quit, so the events still queued reach their callbacks too.
        open = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        SDL_Keycode k = e.key.keysym.sym;
        // Ignoring repeats keeps a held key from flipping the mode back and forth.
        if (down && !e.key.repeat && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          toggleFullscreen();
        if (onKey) onKey({SDL_GetKeyName(k), down, e.key.repeat != 0});
        break;
      }
      case SDL_WINDOWEVENT:
        // Sizes reported in fullscreen are skipped, so windowed_ keeps the last windowed one.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen())
          windowed_ = {e.window.data1, e.window.data2};
        break;
      default:
        break;
    }
  }
  return open;
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(sdl(window_), &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return {w, h};
}

void Window::toggleFullscreen() {
  if (!window_ || offscreen_) return;
  const bool full = fullscreen();
  if (SDL_SetWindowFullscreen(sdl(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  if (onFullscreenChanged) onFullscreenChanged(!full);
}

bool Window::fullscreen() const {
  // The desktop flag contains the bit of plain SDL_WINDOW_FULLSCREEN, so the whole mask is
  // compared.
  return window_ && (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::present() {
  if (!window_) return;
  SDL_GL_SwapWindow(sdl(window_));
  if (!offscreen_) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    // Measured after the swap, so time blocked on vsync counts as spent. With a target of 30 and
    // 0.010 s spent, 0.0233 s remain and SDL_Delay gets 23 ms.
    const double wait = paceDelay(spent, targetFrameRate_, vsync_);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

double Window::paceDelay(double spent, int targetFrameRate, bool vsync) {
  double frame = 0;
  if (targetFrameRate > 0)
    frame = 1.0 / targetFrameRate;
  else if (!vsync)
    frame = 1.0 / 60.0;  // no vsync from the driver: pace to 60 frames a second ourselves
  return spent < frame ? frame - spent : 0;
}

float Window::frameTime() {
  unsigned long long now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  // The upper bound keeps a long stall from becoming one huge step; the lower one keeps the step
  // above zero.
  return std::clamp(dt, 1e-4f, 0.25f);
}

}  // namespace engine
