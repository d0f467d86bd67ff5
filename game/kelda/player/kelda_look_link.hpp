#pragma once
// The aim camera's look controls as the robot's shooting mode drives them: the
// recoil jolt and the mouse look on the main camera.

#include "engine/core/scene_object.hpp"

namespace kelda {

// The camera's shake runs for `timer` seconds by up to `amount`.
void shakeCamera(engine::SceneObject* camera, float timer, float amount);
// Switches the camera's mouse look on or off.
void enableMouseLook(engine::SceneObject* camera, bool on);

}  // namespace kelda
