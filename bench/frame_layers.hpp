#pragma once
// Where the frames of a level went, from the world's frame profile: game
// behaviours and their delayed calls and routines (types registered under
// game/), kit behaviours (kits/), engine behaviours, the physics system (its
// step and the trigger and collision callbacks it delivers, game ones
// included), the navigation system (agents moving on the mesh) and the other
// systems (input, UI, animation, audio).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/core/frame_profile.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics_world.hpp"

namespace bench_support {

// Puts `profile`'s time over `frames` frames into `state`'s counters, in ms a frame.
inline void reportLayers(benchmark::State& state, const engine::FrameProfile& profile, double frames) {
  double game = 0, kits = 0, engineHooks = 0, physics = 0, navigation = 0, otherSystems = 0;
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
  for (auto& [type, seconds] : profile.systems) {
    if (type == std::type_index(typeid(engine::PhysicsWorld)))
      physics += seconds;
    else if (type == std::type_index(typeid(engine::NavMesh)))
      navigation += seconds;
    else
      otherSystems += seconds;
  }
  const double ms = 1000.0 / std::max(1.0, frames);
  state.counters["game_ms"] = game * ms;
  state.counters["kits_ms"] = kits * ms;
  state.counters["engine_hooks_ms"] = engineHooks * ms;
  state.counters["physics_ms"] = physics * ms;
  state.counters["navigation_ms"] = navigation * ms;
  state.counters["other_systems_ms"] = otherSystems * ms;
}

}  // namespace bench_support
