/*
 * Supplies two steps for particle bullets: fetchCollisionEvents gathers the hits on an object into
 * the script's own buffer, and applyHit passes the damage on to whatever was struck.
 */
#include "game/combat/vont_bullet_script.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/vont_hits.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace combat {

ENGINE_REGISTER(Vont_BulletScript, BulletScript, "Vont_BulletScript") {}

std::span<const engine::ParticleHit> Vont_BulletScript::fetchCollisionEvents(const engine::SceneObject& struck) {
  if (!part) return {};
  // The reported count is capped at kEventBuffer, so the returned view does not run past that many
  // entries.
  size_t count = std::min(part->collisionEvents(struck, std::span(collisionEvents)), kEventBuffer);
  return std::span<const engine::ParticleHit>(collisionEvents.data(), count);
}

bool Vont_BulletScript::applyHit(engine::SceneObject& struck) {
  auto* manager = vont::Vont_GameManager::instance.get();
  if (manager && !manager->isFreeMode && struck.compareTag(kShootTargetTag)) completeVontShootTarget(struck);
  switch (hitEnemy(vontEnemyKinds(), struck, damage)) {
    // False is returned only here, for an enemy tag without its health behaviour; a hit that
    // damages nothing still returns true.
    case EnemyHit::noHealth: return false;
    case EnemyHit::hurt: return true;
    case EnemyHit::notAnEnemy: break;
  }
  // The tag and the damage receiver are looked up on the root, so a hit on a child part of a car
  // counts.
  engine::SceneObject* root = struck.root();
  if (root && root->compareTag(kTrafficCarTag)) {
    engine::log::info("Traffic car collided");
    damageTrafficCar(*root, damage);
  }
  return true;
}

}  // namespace combat
