/*
 * Gives the grounded shooter its target and its death: the minimap marker goes first, then the
 * kill is booked.
 */
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/combat/vont_aim.hpp"
#include "game/vont/combat/vont_kill_book.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace vont {

ENGINE_REGISTER(Vont_EnemyFireGrounded, combat::EnemyFireGrounded, "Vont_EnemyFireGrounded") {
  type.field("spawnPickup", &Vont_EnemyFireGrounded::spawnPickup);
}

combat::Aim Vont_EnemyFireGrounded::aim() { return vontAim(world()); }

void Vont_EnemyFireGrounded::killed() {
  engine::log::info("here");
  if (auto* marker = object().get<kits::MinimapMarker>()) {
    marker->setEnabled(false);
    marker->remove();
  }
  // spawnPickup lets a free-roam kill ask for a replacement; with neither a spawner nor a
  // free-roam manager, the mission hears of it.
  bookVontKill(world(), spawnPickup, kKillPoints);
}

}  // namespace vont
