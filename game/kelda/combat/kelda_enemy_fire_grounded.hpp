#pragma once
// Kelda's grounded shooter: aims at the mission's player and stops at the
// level's end; its death hides its minimap marker and advances no objective.

#include "game/combat/enemy_fire_grounded.hpp"

namespace kelda {

class Kelda_EnemyFireGrounded : public combat::EnemyFireGrounded {
 protected:
  combat::Aim aim() override;
  void killed() override;
};

}  // namespace kelda
