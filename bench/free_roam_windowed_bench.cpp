// Vont's free roam in a real 1280x720 window on whatever renderer the display
// has (here Mesa's software rasteriser under Xvfb): frames a second downtown,
// the car turning and driving down the avenue with the traffic, pedestrians and HUD, and the
// menu's FREE ROAM card as a player meets it (the longest frame from the tap
// to the first frames of free roam). Needs a display, one case a process:
//   xvfb-run -a -s "-screen 0 2400x1200x24" build/release/bench/vont_bench \
//     --benchmark_filter='FreeRoamDowntownWindowed/quality:2'
// (bench/README.md has the loop). Without a display the cases are skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/free_roam_play.hpp"
#include "bench/headless_world.hpp"
#include "bench/windowed_world.hpp"
#include "engine/core/heap.hpp"
#include "engine/render/render_system.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::GameContent;
using bench_support::openWindow;
using bench_support::WindowedWorld;
namespace fr = bench_support::free_roam;

const engine::Quality kQualities[] = {engine::Quality::low, engine::Quality::medium, engine::Quality::high,
                                      engine::Quality::automatic};

using bench_support::free_roam::tap;

void BM_FreeRoamDowntownWindowed(benchmark::State& state) {
  engine::keepHeapBetweenFrames();  // as the game sets its heap up at start-up
  engine::Window window;
  if (!openWindow(state, window, 1280, 720)) return;
  GameContent content;
  WindowedWorld w(window);
  w.render->setQuality(kQualities[state.range(0)]);
  fr::Run run(w.world);
  if (!run.load()) {
    state.SkipWithError("free roam did not load");
    return;
  }
  fr::PickupTour tour(w.world);
  // Long enough for the automatic level to settle.
  for (int i = 0; i < 240; ++i) {
    tour.drive();
    w.frame();
  }
  const auto begun = Clock::now();
  double frames = 0;
  for (auto _ : state) {
    tour.drive();
    w.frame();
    frames += 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
  state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
  state.counters["scale"] = w.render->resolutionScale();
}
BENCHMARK(BM_FreeRoamDowntownWindowed)
    ->DenseRange(0, 3)
    ->ArgName("quality")
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The FREE ROAM card tapped in the Vont menu: every frame from the tap to the
// fourth frame of free roam; `longest_frame_ms`, `longest_at` (0: the first
// frame of free roam, negative: before it) and `ms_to_free_roam`.
void BM_FreeRoamFromMenuWindowed(benchmark::State& state) {
  engine::keepHeapBetweenFrames();
  engine::Window window;
  if (!openWindow(state, window, 1280, 720)) return;
  GameContent content;
  double longest = 0, longestAt = 0, toFreeRoam = 0;
  for (auto _ : state) {
    WindowedWorld w(window);
    fr::MainBundleContent menu;
    w.scenes->loadNow(fr::kMenuFile);
    for (int i = 0; i < 30; ++i) w.frame();
    tap(w.world, fr::kPlayButton);
    for (int i = 0; i < 30; ++i) w.frame();
    const auto begun = Clock::now();
    if (!tap(w.world, fr::kFreeRoamCard)) {
      state.SkipWithError("the FREE ROAM card could not be tapped");
      return;
    }
    std::vector<double> times;
    int arrived = -1;
    while ((arrived < 0 || static_cast<int>(times.size()) < arrived + 4) && times.size() < 3000) {
      if (arrived < 0 && w.scenes->activeSceneName() == fr::kScene) {
        arrived = static_cast<int>(times.size());
        toFreeRoam = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
      }
      times.push_back(w.frame());
    }
    longest = 0;
    for (int i = 0; i < static_cast<int>(times.size()); ++i)
      if (times[i] > longest) longest = times[i], longestAt = i - arrived;
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_at"] = longestAt;
  state.counters["ms_to_free_roam"] = toFreeRoam;
}
BENCHMARK(BM_FreeRoamFromMenuWindowed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
