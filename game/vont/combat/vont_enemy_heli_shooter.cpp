/*
 * Joins the helicopter to the shared aim and kill booking: it takes just the player object from
 * the aim, and its death passes on spawner and points.
 */
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/combat/vont_aim.hpp"
#include "game/vont/combat/vont_kill_book.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnemyHeliShooter, combat::EnemyHeliShooter, "Vont_EnemyHeliShooter") {
  type.field("spawnPickup", &Vont_EnemyHeliShooter::spawnPickup);
}

engine::SceneObject* Vont_EnemyHeliShooter::aimAt() { return vontAim(world()).player; }

void Vont_EnemyHeliShooter::killed() { bookVontKill(world(), spawnPickup, kKillPoints); }

}  // namespace vont
