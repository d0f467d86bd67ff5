#pragma once
// Moves the texture offset of the mesh renderer on its object by `speed` per
// second (scaled time), wrapping into 0..1: conveyor belts, water, signs.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class TextureScroll : public Behaviour {
 public:
  vec2 speed{0, 0.5f};
  void onFrame() override;
};

}  // namespace engine
