#pragma once
// Kelda's enemy vehicle: its death advances nothing by itself; it is removed
// 0.5 s later, and each hit in that half second runs the death steps again
// (another blast when the vehicle uses one).

#include "game/combat/enemy_damage.hpp"

namespace kelda {

class Kelda_EnemyDamage : public combat::EnemyDamage {
 public:
  static constexpr float kRemoveAfterDeath = 0.5f;

 protected:
  void died() override;
};

}  // namespace kelda
