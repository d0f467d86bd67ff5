#pragma once
// On the player's vehicles: a crash into anything tagged "Destroy" loses the level.

#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

namespace kelda {

class Kelda_Destroy : public engine::Behaviour {
 public:
  void onCollision(const engine::Collision& collision) override;
};

}  // namespace kelda
