#pragma once
// Vont's bullet stream: completes shootable objectives (not in free mode),
// hurts grounded shooters, enemy vehicles and helicopters, and damages traffic
// cars hit anywhere on their hierarchy. Up to 8 collision events are read per hit.

#include <array>

#include "game/combat/bullet_script.hpp"

namespace vont {

class Vont_BulletScript : public combat::BulletScript {
 public:
  static constexpr size_t kEventBuffer = 8;
  std::array<engine::ParticleHit, kEventBuffer> collisionEvents{};

 protected:
  void createCollisionEvents() override { collisionEvents = {}; }
  std::span<const engine::ParticleHit> fetchCollisionEvents(const engine::SceneObject& struck) override;
  bool applyHit(engine::SceneObject& struck) override;
};

}  // namespace vont
