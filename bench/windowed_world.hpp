#pragma once
// A world as the windowed game has it, drawing into a real window, for the
// benchmarks that need a display (run them under Xvfb: bench/README.md).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/ui_system.hpp"

namespace bench_support {

using Clock = std::chrono::steady_clock;

// A world as the windowed game has it, drawing into `window`.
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
    const auto start = Clock::now();
    window.pollEvents();
    render->setScreen(window.drawableSize());
    ui->setScreen(window.drawableSize());
    world.frame(window.frameTime());
    window.present();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  engine::Window& window;
  engine::World world;
  engine::SceneManager* scenes = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::RenderSystem* render = nullptr;
};

// Opens `window` at width x height; false, with the case skipped, when no window opens.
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
