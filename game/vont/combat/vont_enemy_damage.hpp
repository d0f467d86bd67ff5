#pragma once
// Vont's enemy vehicle: it explodes once, books a 100-point kill and is gone
// at the end of the frame in which it died.

#include "game/combat/enemy_damage.hpp"

namespace vont {

class Vont_EnemyDamage : public combat::EnemyDamage {
 public:
  static constexpr int kKillPoints = 100;

  // The free-roam spawner that created this enemy (it writes this); empty in mission levels.
  engine::Ref<engine::Behaviour> spawnPickup;

 protected:
  void died() override;

 private:
  bool booked_ = false;  // the kill is booked; hits in the rest of that frame book nothing
};

}  // namespace vont
