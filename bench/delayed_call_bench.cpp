// Delayed calls with 100,000 pending: the cost of scheduling one and of firing
// one, at a few queue sizes to show how it grows.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace {

class Target : public engine::Behaviour {
 public:
  void Tick() { ++ticks; }
  uint64_t ticks = 0;
};

ENGINE_REGISTER(Target, engine::Behaviour, "BenchInvokeTarget") { type.method("Tick", &Target::Tick); }

constexpr int kTargets = 1'000;
constexpr int kBatch = 10'000;

struct Scene {
  engine::World world;
  std::vector<Target*> targets;
  engine::Random random{1};

  Scene() {
    for (int i = 0; i < kTargets; ++i) targets.push_back(&world.create("T").add<Target>());
  }
  Target& any() { return *targets[static_cast<size_t>(random.range(0, kTargets))]; }
  // `count` one-shot calls due between `from` and `to` seconds from now.
  void schedule(int count, float from, float to) {
    for (int i = 0; i < count; ++i) any().invoke("Tick", random.range(from, to));
  }
};

// Scheduling kBatch calls into a queue that already holds state.range(0).
void BM_DelayedCallSchedule(benchmark::State& state) {
  const int pending = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    scene->schedule(pending, 1, 100);
    std::vector<Target*> who;
    std::vector<float> delays;
    for (int i = 0; i < kBatch; ++i) {
      who.push_back(&scene->any());
      delays.push_back(scene->random.range(1.0f, 100.0f));
    }
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) who[i]->invoke("Tick", delays[i]);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_schedule"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBatch), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallSchedule)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Firing all of state.range(0) one-shot calls, due over 10 s, in 1/60 s frames.
void BM_DelayedCallFire(benchmark::State& state) {
  const int pending = static_cast<int>(state.range(0));
  int64_t fired = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    scene->schedule(pending, 0.001f, 10);
    state.ResumeTiming();
    while (scene->world.invoker().size() > 0) scene->world.frame(1.0f / 60);
    state.PauseTiming();
    for (Target* t : scene->targets) fired += static_cast<int64_t>(t->ticks);
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(fired);
  state.counters["ns_per_fire"] =
      benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallFire)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 100,000 repeating calls once a second: the queue stays full while they fire.
void BM_RepeatingCallFire100000(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 100'000; ++i) scene.any().invokeRepeating("Tick", scene.random.range(0.0f, 1.0f), 1.0f);
  scene.world.advance(1.0);
  auto ticks = [&] {
    int64_t n = 0;
    for (Target* t : scene.targets) n += static_cast<int64_t>(t->ticks);
    return n;
  };
  const int64_t before = ticks();
  for (auto _ : state) scene.world.frame(1.0f / 60);
  const int64_t fired = ticks() - before;
  state.SetItemsProcessed(fired);
  state.counters["ns_per_fire"] =
      benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatingCallFire100000);

}  // namespace
