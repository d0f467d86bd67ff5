#pragma once
// A free-roam enemy's bullet: launched once along its forward direction, it
// ends at the first trigger volume it enters, hurting the player on the way
// when that volume is one of the player's forms ("Player" or "CharPlayer").
// Its first contact is its last: a second volume entered in the same step
// (two colliders of one car) hurts nobody.

#include "game/combat/launched_shot.hpp"

namespace vont {

class EnemyBulletMover : public combat::LaunchedShot {
 public:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool spent_ = false;
};

}  // namespace vont
