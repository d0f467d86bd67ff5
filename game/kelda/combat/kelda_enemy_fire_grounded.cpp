/*
 * Fills in whom a grounded shooter aims at, asking the mission on each call, and what its death
 * does; a missing marker is skipped.
 */
#include "game/kelda/combat/kelda_enemy_fire_grounded.hpp"

#include "engine/data/registry.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyFireGrounded, combat::EnemyFireGrounded, "Kelda_EnemyFireGrounded") {}

combat::Aim Kelda_EnemyFireGrounded::aim() { return combat::missionAim(); }

void Kelda_EnemyFireGrounded::killed() {
  if (auto* marker = object().get<kits::MinimapMarker>()) marker->hide();
}

}  // namespace kelda
