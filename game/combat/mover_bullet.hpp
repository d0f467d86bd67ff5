#pragma once
// The simple bullet: launched like a missile, it vanishes the moment any
// collider enters its trigger volume and hurts nothing. Its damage and
// collision effect are kept for scene files but not used.

#include "game/combat/launched_shot.hpp"

namespace combat {

class MoverBullet : public LaunchedShot {
 public:
  void onTriggerEnter(engine::Collider& other) override;

 protected:
  MoverBullet() = default;
  MoverBullet(const MoverBullet&) = default;
};

}  // namespace combat
