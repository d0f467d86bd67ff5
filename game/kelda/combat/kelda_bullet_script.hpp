#pragma once
// Kelda's bullet stream: every "ShootTarget" it hits completes the objective,
// and it hurts walking robots, enemy vehicles and helicopters. The collision
// events of a hit are read into a list that grows as needed.

#include <vector>

#include "game/combat/bullet_script.hpp"

namespace kelda {

class Kelda_BulletScript : public combat::BulletScript {
 public:
  std::vector<engine::ParticleHit> collisionEvents;

 protected:
  void createCollisionEvents() override { collisionEvents.clear(); }
  std::span<const engine::ParticleHit> fetchCollisionEvents(const engine::SceneObject& struck) override;
  bool applyHit(engine::SceneObject& struck) override;
};

}  // namespace kelda
