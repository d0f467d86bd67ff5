#pragma once
// On a mission plane: the siren is switched off when the plane first runs, and
// hitting anything tagged "Destroy" loses the level at once.

#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

namespace vont {

class Vont_DestroyPlane : public engine::Behaviour {
 public:
  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;
};

}  // namespace vont
