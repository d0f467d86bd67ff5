/*
 * Fills in the hooks of the shared missile with Kelda's choices: enemies come from the
 * keldaEnemyKinds table, tagged scenery is destroyed, and a shootable objective is completed
 * without an explosion.
 */
#include "game/kelda/combat/kelda_missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"
#include "game/kelda/combat/kelda_hits.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_MissileMover, combat::MissileMover, "Kelda_MissileMover") {}

std::span<const combat::EnemyKind> Kelda_MissileMover::enemyKinds() const { return keldaEnemyKinds(); }

void Kelda_MissileMover::hitOther(engine::SceneObject& struck) {
  if (struck.compareTag(kDummyDestroyTag)) world().destroy(struck);
}

// The combat:: qualifier is needed: an unqualified call would find this method again and recurse.
void Kelda_MissileMover::completeShootTarget(engine::SceneObject& target) { combat::completeShootTarget(target); }

bool Kelda_MissileMover::explodesOn(const engine::SceneObject& struck) const {
  return !struck.compareTag(combat::kShootTargetTag);
}

}  // namespace kelda
