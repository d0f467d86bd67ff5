/*
 * Passes a rocket's damage to the mission's player when the object met carries either player tag;
 * other objects are ignored here.
 */
#include "game/kelda/combat/kelda_enemy_missile_mover.hpp"

#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyMissileMover, combat::EnemyMissileMover, "Kelda_EnemyMissileMover") {}

void Kelda_EnemyMissileMover::hurtPlayer(const engine::SceneObject& met) {
  if (met.compareTag(combat::kPlayerTag) || met.compareTag(combat::kCharPlayerTag)) combat::hurtMissionPlayer(damage);
}

}  // namespace kelda
