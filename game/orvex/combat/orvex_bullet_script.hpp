#pragma once
// The robot gun's bullet stream. A batch of particles striking a target tagged
// "Enemy" hits its Orvex_ShootTarget; one striking a "Ship" takes `damage` off
// its Orvex_EnemyHealth. Whatever was struck, with or without such a
// behaviour, the hit effect jumps to where the batch's first particle struck
// and plays.

#include <vector>

#include "game/combat/bullet_script.hpp"

namespace orvex {

class Orvex_BulletScript : public combat::BulletScript {
 public:
  // The enemy ships' tag (the shootable targets carry the shared "Enemy").
  static constexpr std::string_view kShipTag = "Ship";

  std::vector<engine::ParticleHit> collisionEvents;  // grows to each batch

 protected:
  void createCollisionEvents() override { collisionEvents.clear(); }
  std::span<const engine::ParticleHit> fetchCollisionEvents(const engine::SceneObject& struck) override;
  bool applyHit(engine::SceneObject& struck) override;
};

}  // namespace orvex
