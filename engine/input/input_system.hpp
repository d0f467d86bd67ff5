#pragma once
// Opens each frame's input: the edges of the last frame end and smoothed axes
// move on.

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

class InputSystem : public System {
 public:
  explicit InputSystem(World&) {}
  void input(World& world) override { VirtualInput::get().beginFrame(world.time.unscaledDeltaTime); }
};

}  // namespace engine
