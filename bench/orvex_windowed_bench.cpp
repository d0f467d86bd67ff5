// Orvex in a real 1280x720 window, from the packed orvex bundle: frames a second
// in a level in play (dialogs closed, the throttle held) at a graphics quality,
// and flying over the map (the map preview's camera on a circuit round the three
// islands at 70 m, 50 m/s). Needs a display; one case a process under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/vont_bench \
//     --benchmark_filter='OrvexLevelWindowed/level:1/quality:2'
// The window paces itself to 60 frames a second, as the game does.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/orvex_play.hpp"
#include "bench/windowed_world.hpp"
#include "engine/core/heap.hpp"
#include "engine/core/scene_object.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::WindowedWorld;

const engine::Quality kQualities[] = {engine::Quality::low, engine::Quality::medium, engine::Quality::high,
                                      engine::Quality::automatic};

// `frames` frames; the frames a second they ran at.
template <class Each>
double fpsOver(benchmark::State& state, WindowedWorld& w, Each each) {
  const auto begun = Clock::now();
  double frames = 0;
  for (auto _ : state) {
    each(frames);
    w.frame();
    frames += 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
  return seconds > 0 ? frames / seconds : 0;
}

void BM_OrvexLevelWindowed(benchmark::State& state) {
  engine::keepHeapBetweenFrames();
  engine::Window window;
  if (!bench_support::openWindow(state, window, 1280, 720)) return;
  bench_support::OrvexContent content(static_cast<int>(state.range(0)));
  WindowedWorld w(window);
  w.render->setQuality(kQualities[state.range(1)]);
  if (!content.load() || !w.scenes->loadNow("Orvex_GamePlay")) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) w.frame();
  if (!bench_support::playLevel(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the bundle has no such level");
    return;
  }
  for (int i = 0; i < 240; ++i) w.frame();  // long enough for the automatic quality to settle
  state.counters["fps"] = fpsOver(state, w, [](double) {});
  state.counters["scale"] = w.render->resolutionScale();
}
// level (Orvex_CurrentLevel, from 1), quality (0 low, 1 medium, 2 high, 3 auto)
BENCHMARK(BM_OrvexLevelWindowed)
    ->ArgsProduct({{1, 10, 12}, {2, 3}})
    ->ArgNames({"level", "quality"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OrvexMapFlyOverWindowed(benchmark::State& state) {
  engine::keepHeapBetweenFrames();
  engine::Window window;
  if (!bench_support::openWindow(state, window, 1280, 720)) return;
  bench_support::OrvexContent content(1);
  WindowedWorld w(window);
  w.render->setQuality(kQualities[state.range(0)]);
  if (!content.load() || !w.scenes->loadNow("Orvex_MapView")) {
    state.SkipWithError("the map view did not load");
    return;
  }
  engine::SceneObject* camera = w.world.find("Preview Camera");
  if (!camera) {
    state.SkipWithError("the map view has no camera");
    return;
  }
  // A circuit of 330 m round the middle of the islands, looking ahead and down.
  const engine::vec3 centre(150, 0, 200);
  constexpr float kRadius = 330, kHeight = 70, kSpeed = 50;
  auto fly = [&](double frame) {
    const float a = static_cast<float>(frame / 60.0) * kSpeed / kRadius;
    const engine::vec3 at = centre + engine::vec3(std::cos(a) * kRadius, kHeight, std::sin(a) * kRadius);
    const engine::vec3 ahead = centre + engine::vec3(std::cos(a + 0.3f) * kRadius, 0, std::sin(a + 0.3f) * kRadius);
    camera->setPosition(at);
    camera->lookAt(ahead);
  };
  for (int i = 0; i < 120; ++i) {
    fly(i);
    w.frame();
  }
  state.counters["fps"] = fpsOver(state, w, [&](double frames) { fly(120 + frames); });
  state.counters["scale"] = w.render->resolutionScale();
}
// quality (0 low, 1 medium, 2 high, 3 auto)
BENCHMARK(BM_OrvexMapFlyOverWindowed)
    ->Arg(2)
    ->Arg(3)
    ->ArgNames({"quality"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
