#pragma once
// A deadly hazard of the free-roam city (deep water, a drop): enemies and
// pedestrians that touch it are removed, and the player who touches it dies.
// A removed enemy that a spawner made is replaced as after a kill, so the
// city does not empty. Collisions and trigger contacts count alike.

#include <string_view>

#include "engine/core/component.hpp"

namespace vont {

// Pedestrians of the free-roam city.
inline constexpr std::string_view kHumanTag = "Human";

class DestroyEnemyAndPlayer : public engine::Behaviour {
 public:
  static constexpr float kDeadlyDamage = 100000;

  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // Handles a contact with `other`; true when it hurt the player.
  bool touch(engine::SceneObject& other);
};

}  // namespace vont
