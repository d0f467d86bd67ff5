#pragma once
// A walking robot's bullet: launched once toward its target, it hurts the
// player's robot it strikes, or any player form ("Player" or "CharPlayer")
// whose trigger volume it enters, and ends on its first contact of any kind.
// Striking a car's body hurts nobody: only its trigger volume counts.

#include "game/combat/launched_shot.hpp"

namespace kelda {

class Kelda_EnemyBulletMover : public combat::LaunchedShot {
 public:
  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace kelda
