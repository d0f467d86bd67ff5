/*
 * Routes the rocket's damage to whichever manager the scene has, looking for the free-roam one
 * only when there is no mission manager.
 */
#include "game/combat/vont_enemy_missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/free_roam_link.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace combat {

ENGINE_REGISTER(Vont_EnemyMissileMover, EnemyMissileMover, "Vont_EnemyMissileMover") {}

void Vont_EnemyMissileMover::hurtPlayer(const engine::SceneObject& met) {
  // The generic parameter lets one body serve both manager types, which need only a
  // ReducePlayerHealth that accepts the damage.
  auto hurt = [&](auto& health) {
    if (met.compareTag(kPlayerTag)) health.ReducePlayerHealth(damage);
    if (met.compareTag(kCharPlayerTag)) health.ReducePlayerHealth(damage);
  };
  if (auto* manager = vont::Vont_GameManager::instance.get())
    hurt(*manager);
  else if (auto* freeRoam = findFreeRoam(world()))
    hurt(*freeRoam);
}

}  // namespace combat
