#pragma once
// What a Kelda player's scene object is, beyond the kit kinds of the mission
// core (robot, car, plane): a ship carries Kelda_ShipMovement, the robot form
// carries Kelda_PlayerController, a player car may carry
// Kelda_VehicleSoundController. Those behaviours live in the game's player and
// vehicles folders, which build on this manager; the manager tells them by
// their registered names and reaches their members by name, as a scene file
// does, so that it never includes them.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace kelda {

inline constexpr std::string_view kPlayerController = "Kelda_PlayerController";
inline constexpr std::string_view kShipMovement = "Kelda_ShipMovement";
inline constexpr std::string_view kVehicleSoundController = "Kelda_VehicleSoundController";

// The behaviour on `o` registered as `typeName` (or derived from it), or null.
engine::Behaviour* behaviourNamed(const engine::SceneObject* o, std::string_view typeName);

bool isShip(const engine::SceneObject* o);
// The robot form: it carries the Kelda player controller.
bool hasPlayerController(const engine::SceneObject* o);

// Runs the registered method `method` (no argument) of `behaviour`; false when
// there is no such behaviour or method.
bool callNamed(engine::Behaviour* behaviour, std::string_view method);

// The scene object a registered reference field of `behaviour` points at, or
// null. Looked up among the behaviour's own object and its descendants first.
engine::SceneObject* objectField(const engine::Behaviour* behaviour, std::string_view field);

}  // namespace kelda
