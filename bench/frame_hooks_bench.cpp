// The cost of frame hooks: 10,000 behaviours with onFrame run through
// World::frame, against a plain loop of 10,000 virtual calls doing the same work,
// and 10,000 behaviours without hooks against an empty world.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"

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

// The baselines: objects called through a base pointer, no engine around them,
// allocated one after another. Plain<0> is as small as such an object gets
// (16 bytes); Plain<72> has the size of a Ticking behaviour (88 bytes), whose
// engine part comes before its own field.
class Base {
 public:
  virtual ~Base() = default;
  virtual void tick() = 0;
};

template <size_t Header>
class Plain : public Base {
 public:
  void tick() override { value = value * 3 + 1; }
  [[maybe_unused]] char header[Header ? Header : 1];
  uint64_t value = 0;
};

template <size_t Header>
void BM_PlainVirtualLoop10000(benchmark::State& state) {
  static_assert(Header == 0 || sizeof(Plain<Header>) == sizeof(Ticking));
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<Plain<Header>>());
  std::vector<Base*> calls;
  for (auto& o : objects) calls.push_back(o.get());
  for (auto _ : state) {
    for (Base* b : calls) b->tick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop10000<0>)->Name("BM_PlainVirtualLoop10000_16ByteObjects");
BENCHMARK(BM_PlainVirtualLoop10000<72>)->Name("BM_PlainVirtualLoop10000_BehaviourSizedObjects");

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
