#pragma once
// Vont's enemy rocket: the damage goes to the mission manager, or in a scene
// without one to the free-roam manager; with neither it hurts nobody.

#include "game/combat/enemy_missile_mover.hpp"

namespace vont {

class Vont_EnemyMissileMover : public combat::EnemyMissileMover {
 protected:
  void hurtPlayer(const engine::SceneObject& met) override;
};

}  // namespace vont
