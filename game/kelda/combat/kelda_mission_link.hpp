#pragma once
// What Kelda's actors read of, and ask of, the Kelda manager besides what every
// mission has (its player and its game-over flag, game/combat/mission_link.hpp).
// Each answers "nothing" in a scene without the Kelda manager.

#include "engine/core/scene_object.hpp"

namespace kelda {

// The level is paused for the robot enemies.
bool robotsPaused();
// The parent of the patrol points the robot enemies share, or null.
engine::SceneObject* enemyPatrolPoints();
// The ship's throttle as the level's UI shows it.
float shipThrottle();
// A transformation figure has finished: the manager puts the new form in place.
// False when there is no manager to do it.
bool finishTransformation();

}  // namespace kelda
