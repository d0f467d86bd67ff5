#pragma once
// Scene loads whose activation the level selection holds back until it lets
// them go.

#include <string_view>

#include "engine/core/async.hpp"
#include "engine/core/world.hpp"

namespace orvex {

// Starts an asynchronous load of `scene` that stops at progress 0.9 and keeps
// the current scene until released.
engine::AsyncHandle loadHeldBack(engine::World& world, std::string_view scene);
// Lets a load started by loadHeldBack replace the current scene.
void releaseLoad(const engine::AsyncHandle& load);

}  // namespace orvex
