/*
 * Opens a resizable SDL window with an OpenGL 3.3 core context and keeps time for a frame loop
 * that clears and swaps it. open has to succeed before present or frameTime is used, since it sets
 * the window handle and the starting counter they read. The destructor releases whatever open left
 * in the two handles.
 */
#include "app/window.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace app {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const char* title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::log::error(std::string("video: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  auto* w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    engine::log::error(std::string("window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  window_ = w;
  context_ = SDL_GL_CreateContext(w);
  // window_ is already set here, so the destructor cleans up; the branch above has to quit the
  // subsystem itself.
  if (!context_) {
    engine::log::error(std::string("OpenGL 3.3: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

bool Window::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) return false;
  return true;
}

float Window::frameTime() {
  unsigned long long now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  // A 2 s stall yields 0.25, and the rest is dropped because lastCounter_ has already moved on.
  return std::clamp(dt, 1e-4f, 0.25f);
}

void Window::present() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(0.08f, 0.1f, 0.14f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace app
