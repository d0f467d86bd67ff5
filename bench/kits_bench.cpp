// 100 cars driven by scripted input on flat ground: a whole frame (one
// physics step with the wheel rays, plus the car kit), the same frame with the
// kit switched off, and the kit's own hooks alone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/input/virtual_input.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

struct Fleet {
  World world;
  std::vector<kits::CarController*> cars;
  explicit Fleet(bool kitsOn) {
    kit_build::systems(world);
    kit_build::flatGround(world, 1500);
    for (int i = 0; i < 100; ++i) {
      const vec3 at(static_cast<float>(i % 10) * 12 - 54, 0, static_cast<float>(i / 10) * 30 - 135);
      cars.push_back(&kit_build::placeCar(world, kit_build::carTree("Car"), at));
    }
    VirtualInput::get().setAxis("Vertical", 1);
    world.advance(2.0, 0.02f);  // rolling
    if (!kitsOn)
      for (auto* c : cars) c->setEnabled(false);
  }
  ~Fleet() { VirtualInput::get().clear(); }
};

void runFleet(benchmark::State& state, bool kitsOn) {
  Fleet fleet(kitsOn);
  int frame = 0;
  for (auto _ : state) {
    // Weave: the steering follows a slow wave, so every car turns both ways.
    VirtualInput::get().setAxis("Horizontal", std::sin(static_cast<float>(frame++) * 0.02f));
    fleet.world.frame(0.02f);  // one physics step a frame
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_KitsHundredCarsFrame(benchmark::State& state) { runFleet(state, true); }

// The kit's own code for one frame of 100 cars: each controller's physics-step
// and frame hooks (input, drive, anti-roll, wheels), without stepping physics.
void BM_KitsHundredCarsKitCodeOnly(benchmark::State& state) {
  Fleet fleet(true);
  for (auto _ : state)
    for (auto* c : fleet.cars) {
      c->onPhysicsStep();
      c->onFrame();
    }
  state.SetItemsProcessed(state.iterations() * 100);
}
void BM_KitsHundredCarsPhysicsOnly(benchmark::State& state) { runFleet(state, false); }

}  // namespace

BENCHMARK(BM_KitsHundredCarsPhysicsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitsHundredCarsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitsHundredCarsKitCodeOnly)->Unit(benchmark::kMicrosecond);
