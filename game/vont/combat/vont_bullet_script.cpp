/*
 * Handles the gun stream's particle hits: it fetches the collision events for a struck object and
 * decides what the hit does to it. Objectives come first, then enemies, then traffic cars.
 */
#include "game/vont/combat/vont_bullet_script.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/combat/vont_hits.hpp"
#include "game/combat/mission_link.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_BulletScript, combat::BulletScript, "Vont_BulletScript") {}

std::span<const engine::ParticleHit> Vont_BulletScript::fetchCollisionEvents(const engine::SceneObject& struck) {
  if (!part) return {};
  // The count is capped at the buffer's size, so the returned span never reaches past the array.
  // It views the member buffer, so the next fetch overwrites it.
  size_t count = std::min(part->collisionEvents(struck, std::span(collisionEvents)), kEventBuffer);
  return std::span<const engine::ParticleHit>(collisionEvents.data(), count);
}

bool Vont_BulletScript::applyHit(engine::SceneObject& struck) {
  auto* mission = common::MissionManager::current();
  if (mission && mission->playsObjectives() && struck.compareTag(combat::kShootTargetTag))
    combat::completeShootTarget(struck);
  switch (combat::hitEnemy(vontEnemyKinds(), struck, damage)) {
    case combat::EnemyHit::noHealth: return false;
    case combat::EnemyHit::hurt: return true;
    case combat::EnemyHit::notAnEnemy: break;
  }
  // The car's tag is looked for on the root, because the struck object may be just one part of it.
  engine::SceneObject* root = struck.root();
  if (root && root->compareTag(kTrafficCarTag)) {
    engine::log::info("Traffic car collided");
    damageTrafficCar(*root, damage);
  }
  return true;
}

}  // namespace vont
