/*
 * Takes damage off the health and, when none is left, runs the common death steps before the
 * game's own.
 */
#include "game/combat/enemy_damage.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/placement.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace combat {

ENGINE_REGISTER(EnemyDamage, engine::Behaviour, "EnemyDamage") {
  type.field("enemyHealth", &EnemyDamage::enemyHealth)
      .field("mainCanvas", &EnemyDamage::mainCanvas)
      .field("healthSlider", &EnemyDamage::healthSlider)
      .field("blast", &EnemyDamage::blast)
      .field("useBlastOnDeath", &EnemyDamage::useBlastOnDeath)
      .method("ReduceEnemyHealth", &EnemyDamage::ReduceEnemyHealth);
}

void EnemyDamage::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  if (healthSlider) healthSlider->SetValue(enemyHealth);
  if (enemyHealth > 0) return;

  // With 10 health and 25 damage the slider is handed -15, while the field ends at 0.
  enemyHealth = 0;
  if (mainCanvas) mainCanvas->setActive(false);
  if (useBlastOnDeath) placeCopy(world(), blast, object().position(), object().rotation(), kEffectLifetime);
  if (auto* marker = object().get<kits::MinimapMarker>()) marker->hide();
  // Comes last because a game may remove the object here, and the blast needs its position.
  died();
}

}  // namespace combat
