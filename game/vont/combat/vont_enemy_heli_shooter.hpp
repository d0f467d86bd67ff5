#pragma once
// Vont's helicopter: aims at the mission manager's player (or the free-roam
// player) and books a 100-point kill when it dies.

#include "game/combat/enemy_heli_shooter.hpp"

namespace vont {

class Vont_EnemyHeliShooter : public combat::EnemyHeliShooter {
 public:
  static constexpr int kKillPoints = 100;

  // The free-roam spawner that created this enemy; empty in mission levels.
  engine::Ref<engine::Behaviour> spawnPickup;

 protected:
  engine::SceneObject* aimAt() override;
  void killed() override;
};

}  // namespace vont
