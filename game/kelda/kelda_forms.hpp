#pragma once
// What a Kelda player's scene object is, beyond the kit kinds of the mission
// core (robot, car, plane): a ship carries Kelda_ShipMovement, the robot form
// carries Kelda_PlayerController, a player car may carry
// Kelda_VehicleSoundController. Each lookup is null-safe and null when the
// object has no such behaviour.

#include "engine/core/scene_object.hpp"

namespace kelda {

class Kelda_PlayerController;
class Kelda_ShipMovement;
class Kelda_VehicleSoundController;

Kelda_ShipMovement* shipOf(const engine::SceneObject* o);
bool isShip(const engine::SceneObject* o);
Kelda_PlayerController* playerControllerOf(const engine::SceneObject* o);
Kelda_VehicleSoundController* engineSoundOf(const engine::SceneObject* o);

}  // namespace kelda
