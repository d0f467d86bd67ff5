/*
 * Hands a dead vehicle to the world's delayed destroy, so no timer is kept here.
 */
#include "game/kelda/combat/kelda_enemy_damage.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyDamage, combat::EnemyDamage, "Kelda_EnemyDamage") {}

void Kelda_EnemyDamage::died() { world().destroy(object(), kRemoveAfterDeath); }

}  // namespace kelda
