#pragma once
// A world as the windowed game has it (audio, input, scenes, UI and the
// renderer drawing into a real window), and the window for it. Under Xvfb one
// window opens per process, so a windowed benchmark runs one case a process.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/ui_system.hpp"

namespace bench_support {

struct WindowedWorld {
  explicit WindowedWorld(engine::Window& w) : window(w) {
    engine::SceneFiles::shared().clearTemplates();
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    scenes = &world.system<engine::SceneManager>();
    ui = &world.system<engine::UiSystem>();
    render = &world.system<engine::RenderSystem>();
    render->addPainter(ui);
    scenes->readBuildList("scenes.json");
  }
  // One frame as the game's loop runs it; its wall time in milliseconds.
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    window.pollEvents();
    render->setScreen(window.drawableSize());
    ui->setScreen(window.drawableSize());
    world.frame(window.frameTime());
    window.present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  engine::Window& window;
  engine::World world;
  engine::SceneManager* scenes = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::RenderSystem* render = nullptr;
};

// Opens `window` at width x height; false, with the case skipped, when no display.
inline bool openWindow(benchmark::State& state, engine::Window& window, int width, int height) {
  engine::WindowOptions o;
  o.width = width;
  o.height = height;
  std::string why;
  if (window.open(o, why)) return true;
  state.SkipWithError(("no window: " + why).c_str());
  return false;
}

}  // namespace bench_support
