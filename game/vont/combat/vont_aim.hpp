#pragma once
// Whom Vont's enemies aim at: the mission's active player and its game-over
// flag when a mission manager is in the scene, else the free-roam manager's
// player (free roam has no game over for them).

#include "engine/core/world.hpp"
#include "game/combat/mission_link.hpp"

namespace vont {

combat::Aim vontAim(engine::World& world);

}  // namespace vont
