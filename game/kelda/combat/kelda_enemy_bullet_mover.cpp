/*
 * Handles the two kinds of contact a launched bullet can have. Each handler checks the tag of what
 * it met, sends the damage to the mission's player rather than to the object struck, and then
 * destroys the bullet whatever the tag was.
 */
#include "game/kelda/combat/kelda_enemy_bullet_mover.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/combat/enemy_missile_mover.hpp"
#include "game/combat/mission_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyBulletMover, combat::LaunchedShot, "Kelda_EnemyBulletMover") {
  // A bullet removed on its first frame never flies.
  type.check([](const Kelda_EnemyBulletMover& b) { return b.Lifetime > 0 ? std::string() : "Lifetime above 0"; });
}

void Kelda_EnemyBulletMover::onCollision(const engine::Collision& collision) {
  // Can be null; the bullet then ends without hurting anyone.
  const engine::SceneObject* body = collision.object.get();
  if (body && body->compareTag(combat::kCharPlayerTag)) combat::hurtMissionPlayer(damage);
  world().destroy(object());
}

void Kelda_EnemyBulletMover::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& met = other.object();
  if (met.compareTag(combat::kPlayerTag) || met.compareTag(combat::kCharPlayerTag)) combat::hurtMissionPlayer(damage);
  world().destroy(object());
}

}  // namespace kelda
