// The Vont mission scene "Vont_GamePlay": its asynchronous load from a small
// scene (how long, and the longest frame while it loads), and headless frames of
// a level in play (level 1, the car driving on, traffic and pedestrians moving).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/frame_layers.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path contentFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

// The content mount and the preference store are process-wide, so the constructor puts both in
// place before it makes the systems, and the destructor takes them away for the next benchmark.
// source and store are declared ahead of world so that they outlive it.
struct MissionWorld {
  MissionWorld() {
    source = std::make_shared<engine::DirectorySource>(contentFolder());
    engine::Content::get().mount(source);
    store = std::make_unique<engine::PreferenceStore>(std::filesystem::temp_directory_path() / "vont-bench-prefs.json");
    engine::PreferenceStore::install(store.get());
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    scenes = &world.system<engine::SceneManager>();
    world.system<engine::UiSystem>();
    scenes->readBuildList("scenes.json");
  }
  ~MissionWorld() {
    // An axis set by a benchmark would otherwise stay held into the next one.
    engine::VirtualInput::get().clear();
    engine::PreferenceStore::install(nullptr);
    engine::Content::get().unmount(*source);
  }
  std::shared_ptr<engine::DirectorySource> source;
  std::unique_ptr<engine::PreferenceStore> store;
  engine::World world;
  engine::SceneManager* scenes = nullptr;
};

// Times by hand the span from the request to the scene being active; building the world and
// loading the small scene stay out of it. The longest frame is taken over all iterations together.
void BM_VontGamePlayAsyncLoad(benchmark::State& state) {
  double longest = 0, frames = 0;
  for (auto _ : state) {
    // Without this, later iterations could reuse the templates cached by the first and look
    // faster.
    engine::SceneFiles::shared().clearTemplates();
    MissionWorld m;
    m.scenes->loadNow("Small");
    const auto begun = Clock::now();
    auto load = m.scenes->loadSceneAsync("Vont_GamePlay");
    while (m.scenes->activeSceneName() != "Vont_GamePlay") {
      const auto start = Clock::now();
      m.world.frame(1.0f / 60);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      frames += 1;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
  }
  state.counters["longest_frame_ms"] = longest;
  // Shown per iteration: 120 frames over 3 iterations read as 40.
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VontGamePlayAsyncLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_VontLevelFrame(benchmark::State& state) {
  engine::SceneFiles::shared().clearTemplates();
  MissionWorld m;
  if (!m.scenes->loadNow("Vont_GamePlay")) {
    state.SkipWithError("the mission scene did not load");
    return;
  }
  // One simulated second (60 frames of 1/60 s) passes untimed, which keeps the first frames after
  // the load out of the result.
  for (int i = 0; i < 60; ++i) m.world.frame(1.0f / 60);
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);
  for (auto _ : state) m.world.frame(1.0f / 60);
}
// The fixed count makes a run cover ten simulated seconds (600 / 60) of the level, however fast
// the machine is.
BENCHMARK(BM_VontLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

namespace {

// Where a frame of a busy level goes, by layer (bench/frame_layers.hpp).
void BM_VontLevelCostByLayer(benchmark::State& state) {
  // Counts from zero: 13 opens level 14, as in the windowed benchmark.
  const int levelIndex = static_cast<int>(state.range(0));
  engine::SceneFiles::shared().clearTemplates();
  MissionWorld m;
  // Written before the load, so that the values are there when the scene starts.
  m.store->setInt("OpenSelectedLevel", levelIndex);
  m.store->setInt("ShootingStatus", 1);
  if (!m.scenes->loadNow("Vont_GamePlay")) {
    state.SkipWithError("the mission scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) m.world.frame(1.0f / 60);
  // Close the briefing as the player's tap would, so the level plays.
  for (auto* ui : m.world.findObjectsOfType<engine::Behaviour>())
    if (const engine::TypeInfo* t = ui->typeInfo(); t && t->name == "Vont_UIManager")
      if (const engine::MethodInfo* close = t->findMethod("CloseMissionDialog")) close->call(*ui, nullptr);
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);
  for (int i = 0; i < 60; ++i) m.world.frame(1.0f / 60);

  engine::FrameProfile profile;
  // Attached only after the warm-up, so that profile holds the timed frames alone.
  m.world.profile = &profile;
  double frames = 0;
  for (auto _ : state) {
    m.world.frame(1.0f / 60);
    frames += 1;
  }
  // profile is declared after m and so destroyed first; the world must not keep a pointer to it.
  m.world.profile = nullptr;

  bench_support::reportLayers(state, profile, frames);
}
BENCHMARK(BM_VontLevelCostByLayer)->Arg(13)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
