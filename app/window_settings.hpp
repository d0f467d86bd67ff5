#pragma once
// The desktop window's size and fullscreen flag kept in the preference store,
// so the game opens the way the player left it: "WindowWidth" and
// "WindowHeight" (window coordinates, the last size out of fullscreen) and
// "WindowFullscreen" (1 or 0; F11 and Alt+Enter toggle it).

#include "engine/render/window.hpp"

namespace engine {
class PreferenceStore;
}

namespace app {

// The window to open: the stored size and flag, else 1280x720 in a window.
engine::WindowOptions storedWindowOptions(const engine::PreferenceStore& store);
// Stores what the window is now.
void storeWindow(const engine::Window& window, engine::PreferenceStore& store);

}  // namespace app
