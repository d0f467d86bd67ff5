/*
 * Lets the rocket do harm only when the object it met carries one of the two player tags; the
 * launcher is passed along with the damage.
 */
#include "game/vont/combat/vont_enemy_missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/combat/vont_aim.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnemyMissileMover, combat::EnemyMissileMover, "Vont_EnemyMissileMover") {}

void Vont_EnemyMissileMover::hurtPlayer(const engine::SceneObject& met) {
  if (!met.compareTag(combat::kPlayerTag) && !met.compareTag(combat::kCharPlayerTag)) return;
  hurtVontPlayer(world(), damage, launchedFrom());
}

}  // namespace vont
