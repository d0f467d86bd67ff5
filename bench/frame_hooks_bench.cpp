// The cost of frame hooks: 10,000 behaviours with onFrame run through
// World::frame, against a plain loop of 10,000 virtual calls doing the same work,
// and 10,000 behaviours without hooks against an empty world.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "bench/plain_objects.hpp"

namespace {

constexpr int kCount = 10'000;

// The work each call does: a little arithmetic on the object's own state.
class Ticking : public engine::Behaviour {
 public:
  void onFrame() override { value = value * 3 + 1; }
  uint64_t value = 0;
};

class Silent : public engine::Behaviour {
 public:
  uint64_t value = 0;
};

// The baselines (plain_objects.hpp): 16-byte objects, as small as such an
// object gets, and objects of a Ticking behaviour's size (88 bytes), whose
// engine part comes before its own field.
void BM_PlainVirtualLoop10000(benchmark::State& state, std::size_t size) {
  auto objects = bench::makePlainObjects(kCount, size);
  std::vector<bench::PlainObject*> calls;
  for (auto& o : objects) calls.push_back(o.get());
  for (auto _ : state) {
    for (bench::PlainObject* o : calls) o->tick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
static_assert(sizeof(Ticking) == 88);
BENCHMARK_CAPTURE(BM_PlainVirtualLoop10000, 16ByteObjects, 16)->Name("BM_PlainVirtualLoop10000_16ByteObjects");
BENCHMARK_CAPTURE(BM_PlainVirtualLoop10000, BehaviourSizedObjects, sizeof(Ticking))
    ->Name("BM_PlainVirtualLoop10000_BehaviourSizedObjects");

void BM_FrameHooks10000Behaviours(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.create("O").add<Ticking>();
  world.frame(1.0f / 60);  // first frames done
  for (auto _ : state) world.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameHooks10000Behaviours);

void BM_FrameEmptyWorld(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_FrameEmptyWorld);

void BM_Frame10000BehavioursWithoutHooks(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.create("O").add<Silent>();
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_Frame10000BehavioursWithoutHooks);

}  // namespace
