// Level 14 of "Vont_GamePlay" in a real window, at each level of graphics
// quality and in the automatic one, at 1280x720 and 2340x1080: frames a
// second with the HUD, the briefing closed and the robot walking. Needs a
// display; on a machine without one run under Xvfb:
//   xvfb-run -s "-screen 0 2400x1200x24" build/release/bench/vont_bench --benchmark_filter=Windowed
// Without a display the cases are skipped, and a second window in one process
// does not open under Xvfb: run one case a process (bench/README.md has the
// loop). The window paces itself to 60 frames a second, as the game does.
// `heap:1` sets the heap up as the game does at start-up; `heap:0` leaves
// glibc's defaults, for the page faults a frame they cost.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/windowed_world.hpp"
#include "engine/core/heap.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"

namespace {

using bench_support::Clock;
using bench_support::openWindow;
using bench_support::WindowedWorld;

const engine::Quality kQualities[] = {engine::Quality::low, engine::Quality::medium, engine::Quality::high,
                                      engine::Quality::automatic};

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

double minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_minflt);
}

void BM_VontLevel14Windowed(benchmark::State& state) {
  // As the game sets its heap up at start-up (each case runs in a process of its own).
  if (state.range(3)) engine::keepHeapBetweenFrames();
  engine::Window window;
  if (!openWindow(state, window, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))) return;
  MissionContent content;
  content.store.setInt("OpenSelectedLevel", 13);
  WindowedWorld w(window);
  w.render->setQuality(kQualities[state.range(0)]);
  if (!w.scenes->loadNow("Vont_GamePlay")) {
    state.SkipWithError("the mission scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) w.frame();
  for (auto* b : w.world.findObjectsOfType<engine::Behaviour>())
    if (const engine::TypeInfo* t = b->typeInfo(); t && t->name == "Vont_UIManager")
      if (const engine::MethodInfo* close = t->findMethod("CloseMissionDialog")) close->call(*b, nullptr);
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);
  // Long enough for the automatic level to settle.
  for (int i = 0; i < 240; ++i) w.frame();
  const double faultsBefore = minorFaults();
  const auto begun = Clock::now();
  double frames = 0;
  for (auto _ : state) {
    w.frame();
    frames += 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
  state.counters["faults_per_frame"] = frames > 0 ? (minorFaults() - faultsBefore) / frames : 0;
  state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
  state.counters["scale"] = w.render->resolutionScale();
}
BENCHMARK(BM_VontLevel14Windowed)
    ->ArgsProduct({{0, 1, 2, 3}, {1280}, {720}, {1}})
    ->ArgsProduct({{0, 1, 2, 3}, {2340}, {1080}, {1}})
    ->ArgsProduct({{2}, {1280}, {720}, {0}})
    ->ArgNames({"quality", "w", "h", "heap"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From a small scene to "Vont_GamePlay" loaded in the background, in a
// 1280x720 window at one level of quality (as above): the longest frame from
// the request until three frames after the new scene is in (the first
// playable ones), which frame it was (0: the first after the swap; negative:
// before it), and the longest of the new scene's first four frames. With
// VONT_BENCH_FRAMES set in the environment it also prints every frame's time.
void BM_VontGamePlayLoadWindowed(benchmark::State& state) {
  engine::Window window;
  if (!openWindow(state, window, 1280, 720)) return;
  MissionContent content;
  double longest = 0, longestAt = 0, swapFrame = 0, firstFrames = 0;
  for (auto _ : state) {
    WindowedWorld w(window);
    w.render->setQuality(kQualities[state.range(0)]);
    w.scenes->loadNow("Small");
    for (int i = 0; i < 10; ++i) w.frame();
    auto load = w.scenes->loadSceneAsync("Vont_GamePlay");
    std::vector<double> times;
    int swap = -1;
    while ((swap < 0 || static_cast<int>(times.size()) < swap + 4) && times.size() < 2000) {
      times.push_back(w.frame());
      if (swap < 0 && load->done) swap = static_cast<int>(times.size());  // the next frame shows it
    }
    longest = 0;
    for (int i = 0; i < static_cast<int>(times.size()); ++i)
      if (times[i] > longest) longest = times[i], longestAt = i - swap;
    swapFrame = swap;
    firstFrames = 0;
    for (int i = swap; i >= 0 && i < static_cast<int>(times.size()); ++i) firstFrames = std::max(firstFrames, times[i]);
    if (std::getenv("VONT_BENCH_FRAMES"))
      for (size_t i = 0; i < times.size(); ++i) std::fprintf(stderr, "frame %d: %.1f ms\n", static_cast<int>(i) - swap, times[i]);
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_at"] = longestAt;
  state.counters["frames_to_swap"] = swapFrame;
  state.counters["first_frames_ms"] = firstFrames;
}
BENCHMARK(BM_VontGamePlayLoadWindowed)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
