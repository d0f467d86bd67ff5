#pragma once
// The mission games' camera rigs: one rig per vehicle kind, one of them on at a
// time, and the two rigs that take their target from the player's vehicle (the
// car camera and the plane's auto-follow rig).

#include <initializer_list>

#include "engine/core/scene_object.hpp"

namespace common {

// Switches `on` on and every other rig of `rigs` off (null rigs are skipped).
void showOnlyRig(engine::SceneObject* on, std::initializer_list<engine::SceneObject*> rigs);
// The plane flies on its own rigid body, and the auto-follow rig on `planeRig`
// follows the plane's child 0.
void followPlane(engine::SceneObject* plane, engine::SceneObject* planeRig);
// The car camera on `carRig` takes the running game's car and is enabled.
void followCar(engine::SceneObject* carRig);

}  // namespace common
