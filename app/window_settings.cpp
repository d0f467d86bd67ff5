#include "app/window_settings.hpp"

#include "engine/services/preference_store.hpp"

namespace app {

namespace {
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";
}  // namespace

engine::WindowOptions storedWindowOptions(const engine::PreferenceStore& store) {
  engine::WindowOptions o;
  const int w = store.getInt(kWidth, 0), h = store.getInt(kHeight, 0);
  // A size from an older or damaged file that is no size at all keeps the default.
  if (w > 0 && h > 0 && w <= 16384 && h <= 16384) o.width = w, o.height = h;
  o.fullscreen = store.getInt(kFullscreen, 0) != 0;
  return o;
}

void storeWindow(const engine::Window& window, engine::PreferenceStore& store) {
  const glm::ivec2 size = window.windowedSize();
  if (size.x > 0 && size.y > 0) {
    store.setInt(kWidth, size.x);
    store.setInt(kHeight, size.y);
  }
  store.setInt(kFullscreen, window.fullscreen() ? 1 : 0);
}

}  // namespace app
