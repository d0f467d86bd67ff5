#pragma once
// Whom Vont's enemies aim at and hurt: the mission's active player (with its
// game-over flag) when a mission manager is in the scene, else the free-roam
// manager's player (free roam has no game over for them).

#include <optional>

#include "engine/core/world.hpp"
#include "game/combat/mission_link.hpp"

namespace vont {

combat::Aim vontAim(engine::World& world);

// The damage goes to the mission manager, or in a scene without one to the
// free-roam manager; with neither it hurts nobody. The HUD shows where the
// damage came from: from `source` when the shooter is known.
void hurtVontPlayer(engine::World& world, float damage, std::optional<engine::vec3> source = {});

}  // namespace vont
