/*
 * Tells a scene object's form by the component it carries, not by its tag or name. isShip rests on
 * shipOf, and a null object gives null or false, so callers can pass an empty player straight in.
 */
#include "game/kelda/kelda_forms.hpp"

#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/kelda/vehicles/kelda_ship_movement.hpp"
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"

namespace kelda {

Kelda_ShipMovement* shipOf(const engine::SceneObject* o) { return o ? o->get<Kelda_ShipMovement>() : nullptr; }

bool isShip(const engine::SceneObject* o) { return shipOf(o) != nullptr; }

Kelda_PlayerController* playerControllerOf(const engine::SceneObject* o) {
  return o ? o->get<Kelda_PlayerController>() : nullptr;
}

Kelda_VehicleSoundController* engineSoundOf(const engine::SceneObject* o) {
  return o ? o->get<Kelda_VehicleSoundController>() : nullptr;
}

}  // namespace kelda
