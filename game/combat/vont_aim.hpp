#pragma once
// Whom Vont's enemies aim at: the mission manager's active player and its game
// over flag when that manager is in the scene, else the free-roam manager's
// player (free roam has no game over for them).

#include "engine/core/world.hpp"

namespace combat {

struct Aim {
  engine::SceneObject* player = nullptr;
  bool gameOver = false;
};

Aim vontAim(engine::World& world);

}  // namespace combat
