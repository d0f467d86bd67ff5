/*
 * Supplies the game's own steps of a bullet stream: reading the collision events for one struck
 * object, and applying a hit to it.
 */
#include "game/kelda/combat/kelda_bullet_script.hpp"

#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"
#include "game/kelda/combat/kelda_hits.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_BulletScript, combat::BulletScript, "Kelda_BulletScript") {}

std::span<const engine::ParticleHit> Kelda_BulletScript::fetchCollisionEvents(const engine::SceneObject& struck) {
  if (!part) return {};
  part->collisionEvents(struck, collisionEvents);
  // The span views the member list, so the next fetch or clear makes it stale.
  return collisionEvents;
}

bool Kelda_BulletScript::applyHit(engine::SceneObject& struck) {
  if (struck.compareTag(combat::kShootTargetTag)) combat::completeShootTarget(struck);
  return combat::hitEnemy(keldaEnemyKinds(), struck, damage) != combat::EnemyHit::noHealth;
}

}  // namespace kelda
