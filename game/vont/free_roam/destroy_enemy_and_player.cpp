/*
 * Removes enemies and pedestrians on contact and deals the player deadly damage. Collisions and
 * triggers share touch(), which sorts the other object by tag and reports whether it was the
 * player; a collision with the player then also refreshes the health display.
 */
#include "game/vont/free_roam/destroy_enemy_and_player.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/combat/enemy_spawner.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/spawn_pickup.hpp"

namespace vont {

ENGINE_REGISTER(DestroyEnemyAndPlayer, engine::Behaviour, "DestroyEnemyAndPlayer") {}

namespace {

// A spawned enemy still alive asks its spawner for a replacement, once.
void replaceSpawnedEnemy(engine::SceneObject& enemy) {
  // Enemies without a spawner link, or already dead, get no replacement here. Clearing the link
  // after the request keeps a second contact, made before the enemy is gone, from spawning another
  // one.
  SpawnedEnemy spawned = spawnedEnemy(enemy);
  if (!spawned.spawnPickup || spawned.dead) return;
  if (auto* spawner = dynamic_cast<combat::EnemySpawner*>(spawned.spawnPickup->get())) spawner->SpawnEnemy();
  spawned.spawnPickup->reset();
}

}  // namespace

bool DestroyEnemyAndPlayer::touch(engine::SceneObject& other) {
  if (other.compareTag(launch::tags::Enemy)) {
    // The replacement is requested first, while the enemy still holds its spawner link.
    replaceSpawnedEnemy(other);
    world().destroy(other);
  }
  if (other.compareTag(kHumanTag)) world().destroy(other);
  if (!other.compareTag(launch::tags::Player)) return false;
  if (FreeModeManager* manager = FreeModeManager::instance) manager->ReducePlayerHealth(kDeadlyDamage);
  return true;
}

void DestroyEnemyAndPlayer::onCollision(const engine::Collision& collision) {
  engine::SceneObject* other = collision.object.get();
  if (!other || !touch(*other)) return;
  if (FreeModeManager* manager = FreeModeManager::instance) manager->UpdateHealth();
}

void DestroyEnemyAndPlayer::onTriggerEnter(engine::Collider& other) { touch(other.object()); }

}  // namespace vont
