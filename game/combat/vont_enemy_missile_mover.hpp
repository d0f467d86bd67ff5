#pragma once
// Vont's enemy rocket: the damage goes to the mission manager, or in a scene
// without one to the free-roam manager; with neither it hurts nobody.

#include "game/combat/enemy_missile_mover.hpp"

namespace combat {

class Vont_EnemyMissileMover : public EnemyMissileMover {
 protected:
  void hurtPlayer(const engine::SceneObject& met) override;
};

}  // namespace combat
