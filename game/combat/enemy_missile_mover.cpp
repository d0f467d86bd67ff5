/*
 * Both endings follow one order: hurt the player, place the explosion, then have the world remove
 * the rocket.
 */
#include "game/combat/enemy_missile_mover.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace combat {

ENGINE_REGISTER(EnemyMissileMover, LaunchedShot, "EnemyMissileMover") {}

void EnemyMissileMover::onCollision(const engine::Collision& collision) {
  if (const engine::SceneObject* body = collision.object.get()) hurtPlayer(*body);
  // The first contact is read only when there is one; without contacts the rocket goes with no
  // explosion.
  if (collision.contactCount() > 0) placeEffect(collision.contact(0).point, object().rotation());
  world().destroy(object());
}

void EnemyMissileMover::onTriggerEnter(engine::Collider& other) {
  hurtPlayer(other.object());
  placeEffect(object().position(), object().rotation());
  world().destroy(object());
}

}  // namespace combat
