/*
 * Serves as a pickup spawner or an enemy spawner, as isEnemy decides on the first frame. Renewals
 * are delayed calls by name: a player entering the trigger queues EnableParticle, and SpawnEnemy
 * queues EnableEnemy, so first placements and replacements share the same code. The laid_
 * reference holds back a second pickup, while an enemy receives a link back to its spawner through
 * spawnedEnemy.
 */
#include "game/vont/free_roam/spawn_pickup.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"

namespace vont {

ENGINE_REGISTER(SpawnPickup, engine::Behaviour, "SpawnPickup") {
  type.field("isEnemy", &SpawnPickup::isEnemy)
      .field("pickups", &SpawnPickup::pickups)
      .field("placeHeight", &SpawnPickup::placeHeight)
      .method("SpawnEnemy", &SpawnPickup::SpawnEnemy)
      .method("EnableParticle", &SpawnPickup::EnableParticle)
      .method("EnableEnemy", &SpawnPickup::EnableEnemy);
}

void SpawnPickup::onFirstFrame() {
  if (isEnemy)
    EnableEnemy();
  else
    EnableParticle();
}

void SpawnPickup::EnableParticle() {
  // Checked when the delayed call comes due, not when the player enters, so a pickup taken within
  // those 10 s still gets its successor.
  if (laid_) return;
  laid_ = placePickup(world(), pickups, object().position(), placeHeight);
}

void SpawnPickup::EnableEnemy() {
  if (!pickups) return;
  engine::SceneObject* enemy = world().instantiate(pickups.root(), object().position(), engine::quat(1, 0, 0, 0));
  if (!enemy) return;
  // An enemy without one of the known behaviours is still placed, but gets no link to its spawner.
  if (SpawnedEnemy spawned = spawnedEnemy(*enemy); spawned.spawnPickup) *spawned.spawnPickup = this;
}

void SpawnPickup::onTriggerEnter(engine::Collider& other) {
  if (isEnemy || !other.object().compareTag(launch::tags::Player)) return;
  // One renewal waits at a time: a second entry before it is due adds nothing.
  if (!isInvoking("EnableParticle")) invoke("EnableParticle", kReplaceAfter);
}

void SpawnPickup::SpawnEnemy() { invoke("EnableEnemy", kReplaceAfter); }

SpawnedEnemy spawnedEnemy(engine::SceneObject& enemy) {
  // The order decides when an object carries several of these: grounded shooter, then helicopter,
  // then vehicle.
  if (auto* grounded = enemy.getInChildren<Vont_EnemyFireGrounded>(true)) return {&grounded->spawnPickup, grounded->dead};
  if (auto* heli = enemy.getInChildren<Vont_EnemyHeliShooter>(true)) return {&heli->spawnPickup, heli->dead};
  if (auto* vehicle = enemy.getInChildren<Vont_EnemyDamage>(true))
    return {&vehicle->spawnPickup, vehicle->enemyHealth <= 0};
  return {};
}

}  // namespace vont
