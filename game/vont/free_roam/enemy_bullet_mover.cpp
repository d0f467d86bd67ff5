/*
 * Ends an enemy bullet at its first trigger contact, whatever it meets; spent_ is set before the
 * tag test, so a bullet that met scenery cannot hurt the player afterwards.
 */
#include "game/vont/free_roam/enemy_bullet_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/combat/enemy_missile_mover.hpp"
#include "game/vont/combat/vont_aim.hpp"

namespace vont {

ENGINE_REGISTER(EnemyBulletMover, combat::LaunchedShot, "EnemyBulletMover") {}

void EnemyBulletMover::onTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  spent_ = true;
  const engine::SceneObject& met = other.object();
  if (met.compareTag(combat::kPlayerTag) || met.compareTag(combat::kCharPlayerTag))
    hurtVontPlayer(world(), damage, launchedFrom());
  world().destroy(object());
}

}  // namespace vont
