// Vont's free roam "Vont_GamePlayFreeMode" headless: entering it from the Vont
// menu's FREE ROAM card (how long, and the longest frame), where a frame of its
// busiest moment goes (five enemies firing at the car, both traffic loops, a
// coin trail running, the mission timer and the free-roam clock), and the live
// objects over half an hour of scripted play in fixed steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/frame_layers.hpp"
#include "bench/free_roam_play.hpp"
#include "bench/headless_world.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::HeadlessWorld;
namespace fr = bench_support::free_roam;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench_support::free_roam::tap;

// From the Vont menu, as a player goes: PLAY, then the FREE ROAM card. The time
// is from the card's tap to the end of the first frame of free roam;
// `longest_frame_ms` is the longest frame in between. The card loads free roam
// in the background behind the loading screen; the frames meanwhile are the
// menu's.
void BM_FreeRoamFromMenu(benchmark::State& state) {
  double longest = 0, frames = 0;
  for (auto _ : state) {
    engine::SceneFiles::shared().clearTemplates();
    HeadlessWorld m;
    fr::MainBundleContent menu;
    m.scenes->loadNow(fr::kMenuFile);
    for (int i = 0; i < 30; ++i) m.world.frame(1.0f / 60);
    tap(m.world, fr::kPlayButton);
    for (int i = 0; i < 30; ++i) m.world.frame(1.0f / 60);
    const auto begun = Clock::now();
    if (!tap(m.world, fr::kFreeRoamCard)) {
      state.SkipWithError("the FREE ROAM card could not be tapped");
      return;
    }
    bool arrived = false;
    while (!arrived && msSince(begun) < 20000) {
      arrived = m.scenes->activeSceneName() == fr::kScene;
      const auto start = Clock::now();
      m.world.frame(1.0f / 60);
      longest = std::max(longest, msSince(start));
      frames += 1;
    }
    state.SetIterationTime(msSince(begun) / 1000);
    if (!arrived) {
      state.SkipWithError("free roam did not load");
      return;
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FreeRoamFromMenu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Five enemies (four soldiers and a helicopter) placed in range around the car
// downtown, which circles among them and cannot die; a coin trail accepted, so
// the mission timer runs beside the free-roam clock; both traffic loops and the
// pedestrians as the scene has them. Frames of 1/60 s split by layer.
void BM_FreeRoamBusiestCostByLayer(benchmark::State& state) {
  engine::SceneFiles::shared().clearTemplates();
  HeadlessWorld m;
  fr::Run run(m.world);
  if (!run.load()) {
    state.SkipWithError("free roam did not load");
    return;
  }
  m.world.advance(2.0);
  run.startCoinTrail(0);
  const int placed = run.placeEnemiesAround(4, 1, 24.0f);
  engine::VirtualInput::get().setAxis("Vertical", 0.5f);
  engine::VirtualInput::get().setAxis("Horizontal", 0.7f);
  m.world.advance(3.0);

  engine::FrameProfile profile;
  m.world.profile = &profile;
  double frames = 0;
  for (auto _ : state) {
    m.world.frame(1.0f / 60);
    frames += 1;
  }
  m.world.profile = nullptr;
  bench_support::reportLayers(state, profile, frames);
  state.counters["enemies_placed"] = placed;
  state.counters["enemies_in_range"] = run.enemiesInRange();
  state.counters["trail_running"] = run.coinTrailRuns() ? 1 : 0;
}
BENCHMARK(BM_FreeRoamBusiestCostByLayer)->Unit(benchmark::kMillisecond)->Iterations(600);

// Half an hour of play in fixed steps of 1/30 s: the car drives round the city
// through pickup spawners (taking pickups, which are renewed), the spawners lay enemies,
// the traffic drives its loops. The live objects (scene objects, components,
// physics bodies and colliders, pending delayed calls and routines) at 1, 10
// and 30 minutes; the time is the whole run's.
void BM_FreeRoamHalfHourLiveObjects(benchmark::State& state) {
  fr::Census at1, at10, at30;
  double score = 0, reached = 0;
  for (auto _ : state) {
    engine::SceneFiles::shared().clearTemplates();
    HeadlessWorld m;
    fr::Run run(m.world);
    if (!run.load()) {
      state.SkipWithError("free roam did not load");
      return;
    }
    fr::PickupTour tour(m.world);
    const float dt = 1.0f / 30;
    double t = 0;
    auto playUntil = [&](double minutes) {
      for (; t < minutes * 60; t += dt) {
        tour.drive();
        m.world.frame(dt);
      }
    };
    playUntil(1);
    at1 = fr::census(m.world);
    playUntil(10);
    at10 = fr::census(m.world);
    playUntil(30);
    at30 = fr::census(m.world);
    score = run.manager() ? run.manager()->totalScore : 0;
    reached = static_cast<double>(tour.reached());
  }
  for (auto& [name, c] : {std::pair{"1min", at1}, std::pair{"10min", at10}, std::pair{"30min", at30}}) {
    const std::string n = name;
    state.counters["objects_" + n] = c.objects;
    state.counters["components_" + n] = c.components;
    state.counters["bodies_" + n] = c.bodies;
    state.counters["colliders_" + n] = c.colliders;
    state.counters["delayed_" + n] = c.delayedCalls;
    state.counters["routines_" + n] = c.routines;
    state.counters["pickups_" + n] = c.pickups;
    state.counters["boosts_" + n] = c.boosts;
    state.counters["enemies_" + n] = c.enemies;
  }
  state.counters["score"] = score;
  state.counters["round_points_reached"] = reached;
}
BENCHMARK(BM_FreeRoamHalfHourLiveObjects)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
