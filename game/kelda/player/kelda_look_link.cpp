/*
 * Passes the robot's recoil values and its aim switch on to the look components of a given camera;
 * a null camera, or one without the component, is left alone.
 */
#include "game/kelda/player/kelda_look_link.hpp"

#include "game/common/look/shake_object.hpp"
#include "game/common/look/smooth_mouse_look.hpp"

namespace kelda {

void shakeCamera(engine::SceneObject* camera, float timer, float amount) {
  auto* shake = camera ? camera->get<Kelda_ShakeObject>() : nullptr;
  if (!shake) return;
  shake->shakeTimer = timer;
  shake->shakeAmount = amount;
}

void enableMouseLook(engine::SceneObject* camera, bool on) {
  if (auto* look = camera ? camera->get<Kelda_SmoothMouseLook>() : nullptr) look->setEnabled(on);
}

}  // namespace kelda
