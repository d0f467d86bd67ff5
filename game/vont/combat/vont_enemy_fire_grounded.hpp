#pragma once
// Vont's grounded shooter: aims at the mission manager's player (or the
// free-roam player), and on death takes its minimap marker away and books a
// 50-point kill.

#include "game/combat/enemy_fire_grounded.hpp"

namespace vont {

class Vont_EnemyFireGrounded : public combat::EnemyFireGrounded {
 public:
  static constexpr int kKillPoints = 50;

  // The free-roam spawner that created this enemy; empty in mission levels.
  engine::Ref<engine::Behaviour> spawnPickup;

 protected:
  combat::Aim aim() override;
  void killed() override;
};

}  // namespace vont
