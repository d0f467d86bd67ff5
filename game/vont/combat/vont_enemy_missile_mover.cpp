#include "game/vont/combat/vont_enemy_missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/free_roam_link.hpp"
#include "game/combat/mission_link.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnemyMissileMover, combat::EnemyMissileMover, "Vont_EnemyMissileMover") {}

void Vont_EnemyMissileMover::hurtPlayer(const engine::SceneObject& met) {
  if (!met.compareTag(combat::kPlayerTag) && !met.compareTag(combat::kCharPlayerTag)) return;
  if (common::MissionManager::current())
    combat::hurtMissionPlayer(damage);
  else if (auto* freeRoam = combat::findFreeRoam(world()))
    freeRoam->ReducePlayerHealth(damage);
}

}  // namespace vont
