/*
 * Switches camera rigs and points the plane's and the car's cameras at their targets, tolerating a
 * missing plane or component.
 */
#include "game/common/mission/camera_rigs.hpp"

#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/player_forms.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/auto_cam.hpp"

namespace common {

// The chosen rig is skipped in the loop and switched on last, so it is never turned off in passing
// and need not be in the list.
void showOnlyRig(engine::SceneObject* on, std::initializer_list<engine::SceneObject*> rigs) {
  for (engine::SceneObject* rig : rigs)
    if (rig != on) setActive(rig, false);
  setActive(on, true);
}

void followPlane(engine::SceneObject* plane, engine::SceneObject* planeRig) {
  if (auto* controller = plane ? plane->get<kits::AeroplaneController>() : nullptr)
    controller->rigidbody = plane->get<engine::Rigidbody>();
  if (auto* autoCam = findOn<kits::AutoCam>(planeRig)) autoCam->setTarget(childAt(plane, {0}));
}

void followCar(engine::SceneObject* carRig) {
  if (auto* cam = findOn<kits::CarCamera>(carRig)) {
    // The car is set before the camera is enabled, so it does not start without a target.
    cam->setCar();
    cam->setEnabled(true);
  }
}

}  // namespace common
