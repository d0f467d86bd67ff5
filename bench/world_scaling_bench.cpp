// Engine costs that must grow no faster than the work: destroying many
// siblings in one frame, and the per-frame hooks of 100,000 behaviours after
// objects have been destroyed and made again many times (against a plain loop
// of virtual calls on objects of the same size allocated one after another,
// plain_objects.hpp).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.hpp"
#include "bench/plain_objects.hpp"

namespace {

void BM_DestroySiblings(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    auto& parent = world->create("Parent");
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < count; ++i) children.push_back(&world->create("Child", &parent));
    // In no particular order, as game code removes things.
    std::shuffle(children.begin(), children.end(), std::mt19937(7));
    state.ResumeTiming();
    for (engine::SceneObject* c : children) world->destroy(*c);
    world->frame(1.0f / 60);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroySiblings)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

constexpr int kChurned = 100'000;

class Ticking : public engine::Behaviour {
 public:
  void onFrame() override { value = value * 3 + 1; }
  uint64_t value = 0;
};

void BM_PlainVirtualLoop100000(benchmark::State& state) {
  static_assert(sizeof(Ticking) == 88);
  auto objects = bench::makePlainObjects(kChurned, sizeof(Ticking));
  for (auto _ : state) {
    for (auto& o : objects) o->tick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kChurned);
}
BENCHMARK(BM_PlainVirtualLoop100000)->Unit(benchmark::kMicrosecond);

// Rounds (the argument: 0 or 10) of destroying a random half of the objects
// and making as many new ones, then plain frames.
void BM_FrameHooks100000AfterChurn(benchmark::State& state) {
  engine::World world;
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < kChurned; ++i) {
    auto& o = world.create("O");
    o.add<Ticking>();
    objects.push_back(&o);
  }
  std::mt19937 random(11);
  for (int64_t round = 0; round < state.range(0); ++round) {
    std::shuffle(objects.begin(), objects.end(), random);
    for (int i = 0; i < kChurned / 2; ++i) world.destroy(*objects[i]);
    world.frame(1.0f / 60);
    for (int i = 0; i < kChurned / 2; ++i) {
      auto& o = world.create("O");
      o.add<Ticking>();
      objects[i] = &o;
    }
    world.frame(1.0f / 60);
  }
  for (auto _ : state) world.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kChurned);
}
BENCHMARK(BM_FrameHooks100000AfterChurn)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
