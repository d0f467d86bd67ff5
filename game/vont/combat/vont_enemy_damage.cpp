/*
 * Ends an enemy vehicle once: booked_ lets only the first death through, and the kill is booked
 * before the world is told to destroy the object.
 */
#include "game/vont/combat/vont_enemy_damage.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/combat/vont_kill_book.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnemyDamage, combat::EnemyDamage, "Vont_EnemyDamage") {
  type.field("spawnPickup", &Vont_EnemyDamage::spawnPickup);
}

void Vont_EnemyDamage::died() {
  if (booked_) return;
  booked_ = true;
  useBlastOnDeath = false;
  bookVontKill(world(), spawnPickup, kKillPoints);
  world().destroy(object());
}

}  // namespace vont
