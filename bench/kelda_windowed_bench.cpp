// A Kelda level of "Kelda_GamePlay" in a real 1280x720 window with its HUD:
// the briefing closed as its START button does, the throttle or the walk held,
// 240 frames to settle, then frames a second at graphics quality "high" (2)
// and "auto" (3). Needs a display; a second window in one process does not
// open under Xvfb, so run one case a process (bench/README.md has the loop).
// The window paces itself to 60 frames a second, as the game does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/launch_hub.hpp"
#include "bench/windowed_world.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/core/heap.hpp"
#include "engine/data/content.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace {

namespace fs = std::filesystem;
using bench_support::Clock;

const engine::Quality kQualities[] = {engine::Quality::low, engine::Quality::medium, engine::Quality::high,
                                      engine::Quality::automatic};

void BM_KeldaLevelWindowed(benchmark::State& state) {
  engine::keepHeapBetweenFrames();  // as the game does at start-up
  engine::Window window;
  if (!bench_support::openWindow(state, window, 1280, 720)) return;
  engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
  engine::PreferenceStore store(fs::temp_directory_path() / "vont-bench-kelda-windowed-prefs.json");
  engine::PreferenceStore::install(&store);
  launch::keys::Kelda2_OpenSelectedLevel.set(static_cast<int>(state.range(0)) - 1);  // level N is index N-1
  launch::keys::ShootingStatus.set(1);
  {
    bench_support::WindowedWorld w(window);
    w.render->setQuality(kQualities[state.range(1)]);
    auto bundle = engine::loadBundle(bench_support::kBundles / "kelda.bundle");
    if (!bundle || !w.scenes->loadNow(launch::scenes::Kelda_GamePlay)) {
      state.SkipWithError("the Kelda level scene did not load");
    } else {
      for (int i = 0; i < 30; ++i) w.frame();
      if (kelda::Kelda_GameManager* m = kelda::Kelda_GameManager::instance.get(); m && m->uiMan)
        m->uiMan->CloseMissionDialog();
      engine::VirtualInput::get().setAxis("Vertical", 0.6f);
      for (int i = 0; i < 240; ++i) w.frame();  // long enough for "auto" to settle
      const auto begun = Clock::now();
      double frames = 0;
      for (auto _ : state) {
        w.frame();
        frames += 1;
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
      state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
      state.counters["scale"] = w.render->resolutionScale();
    }
    engine::VirtualInput::get().clear();
  }
  engine::ContentBundle::unloadAll();
  engine::PreferenceStore::install(nullptr);
}
BENCHMARK(BM_KeldaLevelWindowed)
    ->ArgsProduct({{8, 10, 11}, {2, 3}})
    ->ArgNames({"level", "quality"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
