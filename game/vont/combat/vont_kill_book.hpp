#pragma once
// What a Vont enemy's death is worth besides its own effects. An enemy made by
// a free-roam spawner asks it for a replacement and counts toward a running car
// mission, or else earns its points; an enemy of a mission level reports its
// sub-objective to the mission manager, which advances 1 s later.

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "game/combat/free_roam_link.hpp"

namespace vont {

// The count a car mission starts again from after it completes.
inline constexpr int kCarMissionKills = 10;

// A kill in free roam: it counts toward a running car mission (whose last kill
// completes it, and the count starts again), or else earns `points`.
void bookFreeRoamKill(combat::FreeRoamLink& freeRoam, int points);

// spawnPickup: the spawner that created the enemy (empty in mission levels).
void bookVontKill(engine::World& world, const engine::Ref<engine::Behaviour>& spawnPickup, int points);

}  // namespace vont
