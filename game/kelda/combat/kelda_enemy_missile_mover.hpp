#pragma once
// Kelda's enemy rocket: a player form it meets takes its damage through the
// mission manager.

#include "game/combat/enemy_missile_mover.hpp"

namespace kelda {

class Kelda_EnemyMissileMover : public combat::EnemyMissileMover {
 protected:
  void hurtPlayer(const engine::SceneObject& met) override;
};

}  // namespace kelda
