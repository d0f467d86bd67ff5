#pragma once
// Where a frame's time goes, for benchmarks and the frame-time overlay: the
// seconds spent in behaviour hooks by behaviour class, and in each engine
// system. Set World::profile to collect; nothing is measured while it is null.
// Trigger and collision callbacks run inside the physics system and count there.

#include <typeindex>
#include <unordered_map>

namespace engine {

struct FrameProfile {
  std::unordered_map<std::type_index, double> behaviours;  // hooks, delayed calls, routines
  std::unordered_map<std::type_index, double> systems;     // every phase of each system
  void clear() {
    behaviours.clear();
    systems.clear();
  }
};

}  // namespace engine
