// Orvex's delivery and play, headless:
// - orvex.bundle: its size;
// - the hub's first download of it from the loopback content server: the frames
//   from the tap until the button shows "available" (the bundle loaded), the
//   frame the load ends in and the longest;
// - a later hub visit: the tap that loads the stored bundle in the background and
//   opens "Orvex_MainMenu": how long, and the longest frame;
// - "Orvex_GamePlay" loaded in the background from a small scene: how long, and
//   the longest frame;
// - a level in play, split into game code, kits, physics and the other systems.
// The hub's frames run at 60 Hz on the main thread, as the game's window paces
// them; the scene load's back to back, as Vont's is measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/launch_hub.hpp"
#include "bench/frame_layers.hpp"
#include "bench/orvex_play.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/launch/dlc_button1.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "kits/car/car_controller.hpp"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench_support::kBundles;
constexpr const char* kOrvexButton = "Canvas/OrvexCard/DownloadButton";

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// ---------------------------------------------------------------- the hub's Orvex button

struct OrvexHub : bench_support::LaunchHub {
  OrvexHub() : LaunchHub("orvex") {}
  // A new world on the hub, one frame in (the buttons set up); the Orvex button, or null.
  launch::DLCButton1* visit() {
    freshWorld();
    openHub();
    world->frame(1.0f / 60);
    engine::SceneObject* o = world->find(kOrvexButton);
    return o ? o->get<launch::DLCButton1>() : nullptr;
  }
  bool tap() {
    engine::SceneObject* o = world->find(kOrvexButton);
    auto* b = o ? o->get<engine::Button>() : nullptr;
    return b && b->tap();
  }
  std::string activeScene() { return engine::SceneManager::of(*world).activeSceneName(); }
};

void BM_OrvexBundleSize(benchmark::State& state) {
  std::error_code ec;
  const auto bytes = fs::file_size(kBundles / "orvex.bundle", ec);
  if (ec) {
    state.SkipWithError("no orvex.bundle: build the bundles target");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(bytes);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OrvexBundleSize)->Iterations(1);

// The first visit's download and load, then a later visit's load; one pair an iteration.
void BM_OrvexHubDownloadThenLaterVisit(benchmark::State& state) {
  double downloadMs = 0, downloadLongest = 0, loadFrameMs = 0, visitMs = 0, visitLongest = 0;
  for (auto _ : state) {
    OrvexHub hub;
    launch::DLCButton1* button = hub.visit();
    if (!button || !hub.tap()) {
      state.SkipWithError("the hub has no Orvex download button");
      return;
    }
    // The tap: the size request, the transfer, then the bundle's load; the frame
    // the button turns to "available" is the one the load ended in.
    auto begun = Clock::now();
    hub.framesFor(
        20, [&] { return launch::DLCButton1::bundle != nullptr; },
        [&](double ms) {
          downloadLongest = std::max(downloadLongest, ms);
          if (launch::DLCButton1::bundle) loadFrameMs = ms;
        });
    downloadMs = msSince(begun);
    if (!launch::DLCButton1::bundle) {
      state.SkipWithError("the download did not complete");
      return;
    }

    // A later visit: the stored file passes its size check; the tap loads it in the
    // background and opens the game's main menu.
    if (!hub.visit() || !hub.tap()) {
      state.SkipWithError("no button on the second visit");
      return;
    }
    visitLongest = 0;
    begun = Clock::now();
    hub.framesFor(
        20, [&] { return hub.activeScene() == "Orvex_MainMenu"; },
        [&](double ms) { visitLongest = std::max(visitLongest, ms); });
    visitMs = msSince(begun);
    if (hub.activeScene() != "Orvex_MainMenu") state.SkipWithError("the later visit did not open the game");
  }
  state.counters["download_and_load_ms"] = downloadMs;
  state.counters["download_longest_frame_ms"] = downloadLongest;
  state.counters["load_end_frame_ms"] = loadFrameMs;
  state.counters["later_visit_ms"] = visitMs;
  state.counters["later_visit_longest_frame_ms"] = visitLongest;
}
BENCHMARK(BM_OrvexHubDownloadThenLaterVisit)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the gameplay scene

// A headless world as the game has it, with the packed orvex bundle loaded.
struct OrvexWorld {
  explicit OrvexWorld(int level) : content(level) {
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    scenes = &world.system<engine::SceneManager>();
    world.system<engine::UiSystem>();
    scenes->readBuildList("scenes.json");
    loaded = content.load();
  }
  bench_support::OrvexContent content;
  engine::World world;
  engine::SceneManager* scenes = nullptr;
  bool loaded = false;
};

void BM_OrvexGamePlayAsyncLoad(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    OrvexWorld w(1);
    if (!w.loaded || !w.scenes->loadNow("Small")) {
      state.SkipWithError("no orvex bundle or small scene");
      return;
    }
    // Frames back to back, as Vont's load is measured: the time is the load's, not the pacing's.
    const auto begun = Clock::now();
    auto load = w.scenes->loadSceneAsync("Orvex_GamePlay");
    while (w.scenes->activeSceneName() != "Orvex_GamePlay" && msSince(begun) < 30000) {
      const auto start = Clock::now();
      w.world.frame(1.0f / 60);
      longest = std::max(longest, msSince(start));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_OrvexGamePlayAsyncLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Level N in play: the story and mission dialogs closed as the player's taps do,
// the throttle held, then the frames split by the world's frame profile into game
// behaviours (game/: the manager, timer, UI, rings, spots, robots, and their
// delayed calls and routines), kit behaviours (kits/), engine behaviours, the
// physics system (its step and the callbacks it delivers) and the other systems.
void BM_OrvexLevelCostByLayer(benchmark::State& state) {
  OrvexWorld w(static_cast<int>(state.range(0)));
  if (!w.loaded || !w.scenes->loadNow("Orvex_GamePlay")) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) w.world.frame(1.0f / 60);
  orvex::Orvex_GameManager* manager = bench_support::playLevel(static_cast<int>(state.range(0)));
  if (!manager) {
    state.SkipWithError("the bundle has no such level");
    return;
  }
  for (int i = 0; i < 60; ++i) w.world.frame(1.0f / 60);

  engine::FrameProfile profile;
  w.world.profile = &profile;
  double frames = 0;
  for (auto _ : state) {
    w.world.frame(1.0f / 60);
    frames += 1;
  }
  w.world.profile = nullptr;
  bench_support::reportLayers(state, profile, frames);
  // That the level was in play: the clock running and the player's car under way.
  state.counters["time_scale"] = w.world.time.timeScale;
  const auto* car = manager->player ? manager->player->get<kits::CarController>() : nullptr;
  state.counters["player_kmh"] = car ? car->speed() : 0;
}
// One argument a level (Orvex_CurrentLevel, from 1); a level the bundle does not hold is skipped.
BENCHMARK(BM_OrvexLevelCostByLayer)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
