#pragma once
// A game world in a real window, as the windowed benchmarks use it: the
// content folder and a fresh preference store for as long as they live, and a
// world with the renderer drawing into the window, framed as the game's loop
// frames it. A window opens only with a display (under Xvfb, one a process).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace bench_support {

// The content folder and a fresh preference store, for as long as it lives.
struct MissionContent {
  MissionContent() {
    engine::Content::get().mount(source);
    engine::PreferenceStore::install(&store);
  }
  ~MissionContent() {
    engine::VirtualInput::get().clear();
    engine::PreferenceStore::install(nullptr);
    engine::Content::get().unmount(*source);
  }
  std::shared_ptr<engine::DirectorySource> source = std::make_shared<engine::DirectorySource>(
      std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
  engine::PreferenceStore store;
};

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
