#pragma once
// Where the frames of a profiled run went, by layer: game behaviours and their
// delayed calls and routines (types registered outside kits/ and engine/), kit
// behaviours (kits/), engine behaviours, the physics system (its step and the
// trigger and collision callbacks it delivers, game ones included) and the
// other systems (input, UI, animation, audio).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/core/frame_profile.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"

namespace bench_support {

struct LayerCosts {
  double game = 0, kits = 0, engineHooks = 0, physics = 0, otherSystems = 0;  // seconds
};

inline LayerCosts costByLayer(const engine::FrameProfile& profile) {
  LayerCosts c;
  for (auto& [type, seconds] : profile.behaviours) {
    const engine::TypeInfo* info = engine::Registry::get().find(type);
    const std::string source = info ? info->source : "";
    if (source.find("/kits/") != std::string::npos)
      c.kits += seconds;
    else if (source.find("/engine/") != std::string::npos)
      c.engineHooks += seconds;
    else
      c.game += seconds;
  }
  for (auto& [type, seconds] : profile.systems)
    (type == std::type_index(typeid(engine::PhysicsWorld)) ? c.physics : c.otherSystems) += seconds;
  return c;
}

// The layers' milliseconds a frame as the case's counters.
inline void reportLayers(benchmark::State& state, const engine::FrameProfile& profile, double frames) {
  const LayerCosts c = costByLayer(profile);
  const double ms = 1000.0 / std::max(1.0, frames);
  state.counters["game_ms"] = c.game * ms;
  state.counters["kits_ms"] = c.kits * ms;
  state.counters["engine_hooks_ms"] = c.engineHooks * ms;
  state.counters["physics_ms"] = c.physics * ms;
  state.counters["other_systems_ms"] = c.otherSystems * ms;
}

}  // namespace bench_support
