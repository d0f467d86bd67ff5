#pragma once
// The mouse pointer's lock and visibility as game code asks for them. The
// desktop input layer applies them to the window each frame; headless runs
// only keep the state.

namespace engine {

enum class CursorLock { none, locked, confined };

class Cursor {
 public:
  static CursorLock lockState() { return lock_; }
  static void setLockState(CursorLock lock) { lock_ = lock; }
  static bool visible() { return visible_; }
  static void setVisible(bool visible) { visible_ = visible; }

 private:
  static inline CursorLock lock_ = CursorLock::none;
  static inline bool visible_ = true;
};

}  // namespace engine
