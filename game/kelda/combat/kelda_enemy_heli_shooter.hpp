#pragma once
// Kelda's helicopter: aims at the mission's player and holds its fire once the
// level is over, so a rocket after the win or the loss hurts nobody; its death
// advances no objective.

#include "game/combat/enemy_heli_shooter.hpp"

namespace kelda {

class Kelda_EnemyHeliShooter : public combat::EnemyHeliShooter {
 protected:
  engine::SceneObject* aimAt() override;
  bool holdsFire() override;
  void killed() override {}
};

}  // namespace kelda
