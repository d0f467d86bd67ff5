#pragma once
// Shared by the wheeled kits: turning a CarWheel child into a suspension ray,
// and moving the wheel's object to where the suspension holds it.

#include "engine/core/scene_object.hpp"
#include "engine/physics/raycast_vehicle.hpp"

namespace kits {

class CarWheel;

// The wheel's centre at rest, in the vehicle object's unscaled local space.
engine::vec3 restCentre(const engine::SceneObject& vehicle, const engine::SceneObject& wheel);
engine::vec3 restCentre(const engine::SceneObject& vehicle, const CarWheel& wheel);
// The suspension ray for a wheel whose centre at rest is `centre` (its top
// `suspensionDistance` above the centre).
engine::WheelSetup wheelSetupFor(const CarWheel& wheel, engine::vec3 centre);
// Moves the wheel's object to the suspension's place, steered and spun (degrees).
void placeWheel(const engine::SceneObject& vehicle, CarWheel& wheel, engine::vec3 centre,
                const engine::WheelState& state, float spin);

}  // namespace kits
