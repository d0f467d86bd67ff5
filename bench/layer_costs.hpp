#pragma once
// Where a frame of a level goes, from the world's frame profile: game behaviours
// and their delayed calls and routines (types registered under game/), kit
// behaviours (kits/), engine behaviours, the physics system (its step and the
// trigger and collision callbacks it delivers, game ones included) and the other
// systems (input, UI, animation, audio). Reported as milliseconds a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"

namespace bench_support {

inline void reportLayerCosts(benchmark::State& state, const engine::FrameProfile& profile, double frames) {
  double game = 0, kits = 0, engineHooks = 0, physics = 0, otherSystems = 0;
  for (auto& [type, seconds] : profile.behaviours) {
    const engine::TypeInfo* info = engine::Registry::get().find(type);
    const std::string source = info ? info->source : "";
    if (source.find("/kits/") != std::string::npos)
      kits += seconds;
    else if (source.find("/engine/") != std::string::npos)
      engineHooks += seconds;
    else
      game += seconds;  // game behaviours, delayed calls and routines
  }
  for (auto& [type, seconds] : profile.systems)
    (type == std::type_index(typeid(engine::PhysicsWorld)) ? physics : otherSystems) += seconds;
  const double ms = 1000.0 / std::max(1.0, frames);
  state.counters["game_ms"] = game * ms;
  state.counters["kits_ms"] = kits * ms;
  state.counters["engine_hooks_ms"] = engineHooks * ms;
  state.counters["physics_ms"] = physics * ms;
  state.counters["other_systems_ms"] = otherSystems * ms;
}

}  // namespace bench_support
