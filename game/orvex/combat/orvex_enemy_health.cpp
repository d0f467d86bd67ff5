/*
 * Counts an enemy's health down and, on its death, updates the objective, places a blast and
 * schedules the removal.
 */
#include "game/orvex/combat/orvex_enemy_health.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/placement.hpp"
#include "game/orvex/combat/orvex_sub_objective.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_EnemyHealth, engine::Behaviour, "Orvex_EnemyHealth") {
  type.field("enemyHealth", &Orvex_EnemyHealth::enemyHealth)
      .field("blast", &Orvex_EnemyHealth::blast)
      .field("dead", &Orvex_EnemyHealth::dead)
      .method("ReduceEnemyHealth", &Orvex_EnemyHealth::ReduceEnemyHealth);
}

void Orvex_EnemyHealth::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  // The object stays in the world until kRemoveAfter has passed, so later hits can still arrive,
  // and dead keeps them from repeating the steps below.
  if (enemyHealth > 0 || dead) return;
  dead = true;
  leaveObjective(object());
  if (Orvex_GameManager* manager = Orvex_GameManager::instance.get()) manager->updateSubObjective();
  combat::placeCopy(world(), blast, object().position(), object().rotation(), combat::kEffectLifetime);
  world().destroy(object(), kRemoveAfter);
}

}  // namespace orvex
