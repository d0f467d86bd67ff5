/*
 * One collision runs through the enemy table, the game's other targets, the objective and the
 * explosion, in that order, before the missile is removed.
 */
#include "game/combat/missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collision.hpp"

namespace combat {

ENGINE_REGISTER(MissileMover, LaunchedShot, "MissileMover") {}

void MissileMover::onCollision(const engine::Collision& collision) {
  engine::SceneObject* struck = collision.object.get();
  if (!struck) return;
  switch (hitEnemy(enemyKinds(), *struck, damage)) {
    // Leaves before the removal below, so this missile stays in the world until another collision
    // or its Lifetime ends it.
    case EnemyHit::noHealth: return;
    case EnemyHit::notAnEnemy: hitOther(*struck); break;
    case EnemyHit::hurt: break;
  }
  if (struck->compareTag(kShootTargetTag)) completeShootTarget(*struck);
  if (collisionEffect && explodesOn(*struck) && collision.contactCount() > 0)
    placeEffect(collision.contact(0).point, object().rotation());
  world().destroy(object());
}

}  // namespace combat
