#pragma once
// The desktop window: an SDL window with an OpenGL context, cleared each frame.

namespace app {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const char* title);
  // Handles pending events; false once the player closed the window.
  bool pollEvents();
  // Seconds since the previous frame, at most a quarter second.
  float frameTime();
  void present();

 private:
  void* window_ = nullptr;
  void* context_ = nullptr;
  unsigned long long lastCounter_ = 0;
};

}  // namespace app
