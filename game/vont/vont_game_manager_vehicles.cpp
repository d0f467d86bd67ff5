// Vont_GameManager: camera rigs, on-screen control sets, vehicle switches and
// the transformation sequence.

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/camera_rigs.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_tank_sound.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/bike/bike_camera.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"

namespace vont {

using namespace common;

// Maps the name to one of four rigs and shows that rig alone. An unknown name returns early and
// leaves the current camera running.
void Vont_GameManager::EnableCam(std::string target) {
  engine::SceneObject* on = nullptr;
  if (target == "car") {
    on = tarv_cam;
  } else if (target == "character") {
    on = char_cam;
  } else if (target == "bike") {
    on = bike_cam;
  } else if (target == "plane") {
    on = plane_cam;
    // The plane's rig is given activePlayer as its target before it is shown, so activePlayer must
    // already be the plane.
    followPlane(activePlayer, plane_cam);
  } else {
    return;
  }
  showOnlyRig(on, {tarv_cam.get(), char_cam.get(), bike_cam.get(), plane_cam.get()});
  // Showing the rig does not by itself enable the car camera behaviour on it, so that is done
  // separately.
  if (target == "car") enableIf(findOn<kits::CarCamera>(tarv_cam), true);
}

// Leaves no rig on; the caller has to show a camera afterwards, as StopTransformation does through
// EnableFreeModePlayer in free roam.
void Vont_GameManager::DisableAllCamera() {
  for (engine::SceneObject* rig : {tarv_cam.get(), char_cam.get(), bike_cam.get(), plane_cam.get()}) setActive(rig, false);
}

void Vont_GameManager::updateTarvCam() { followCar(tarv_cam); }

void Vont_GameManager::updateBikeCam() {
  if (auto* cam = findOn<kits::BikeCamera>(bike_cam)) cam->newTarget();
}

void Vont_GameManager::setControllers() {
  // All sets go off before one is chosen, so the controls of the previous vehicle do not stay on
  // screen.
  deActiveControllers();
  engine::SceneObject* p = activePlayer;
  if (isRobot(p)) {
    setActive(controlSet(0), true);
    // DisablePlayerControls hides the whole robot, so giving the controls back has to show it
    // again.
    p->setActive(true);
    setJoystickImages(robotJoystick, true);
  } else if (isCar(p)) {
    setActive(controlSet(1), true);
    p->setActive(true);
  } else if (isBike(p)) {
    setActive(controlSet(2), true);
    p->setActive(true);
  } else if (isPlane(p)) {
    setActive(controlSet(3), true);
    enableIf(p->get<kits::AeroplaneUserControl4Axis>(), true);
    // A kinematic body is not moved by forces, so the plane could not fly under physics until this
    // is cleared.
    if (auto* body = p->get<engine::Rigidbody>()) body->isKinematic = false;
    setJoystickImages(planeJoystick, true);
  }
}

// Each kind is stopped in its own way: the robot is hidden entirely, while car, bike and plane
// stay visible and just lose their input.
void Vont_GameManager::DisablePlayerControls() {
  engine::SceneObject* p = activePlayer;
  if (isRobot(p)) {
    p->setActive(false);
    setJoystickImages(robotJoystick, false);
  } else if (isCar(p)) {
    p->get<kits::CarController>()->controlEnabled = false;
    setActive(childAt(p, {1, 0}), false);
  } else if (isBike(p)) {
    p->get<kits::BikeController>()->activeControl = false;
  } else if (isPlane(p)) {
    enableIf(p->get<kits::AeroplaneUserControl4Axis>(), false);
    setJoystickImages(planeJoystick, false);
  }
}

void Vont_GameManager::ActivateRamp(int rampValue) {
  // 0 is passed for a car and shows the truck's child 1; 1 is passed for a bike and shows child 0.
  // Other values change nothing.
  if (rampValue != 0 && rampValue != 1) return;
  setActive(childAt(dummyTruck, {0}), rampValue == 1);
  setActive(childAt(dummyTruck, {1}), rampValue == 0);
}

void Vont_GameManager::updateVehicle() {
  // At objective 3 this hands over from vehicle 2 to vehicle 3; at objective 0 there is no
  // previous one and null is passed on.
  engine::SceneObject* previous = objCount >= 1 ? vehicleFor(objCount - 1) : nullptr;
  engine::SceneObject* next = vehicleFor(objCount);
  // With no vehicle for this objective, the current vehicle, camera and controls stay as they are.
  if (!next) return;

  handOverVehicle(previous, *next, previous ? previous->get<Vont_TankSound>() : nullptr);
  // The truck is put away when exactly two vehicles have been parked.
  if (parkCount == 2) setActive(dummyTruck, false);

  if (isRobot(next)) {
    EnableCam("character");
    if (auto* follow = findOn<kits::SmoothFollow>(char_cam)) {
      auto* controller = next->get<Vont_PlayerController>();
      // The camera follows the first child of the controller's rotation object, not the robot's
      // root; without a controller the target is null.
      follow->target = controller ? childAt(controller->dummyUperRotation, {0}) : nullptr;
    }
    enableIf(next->get<kits::ThirdPersonUserControl>(), true);
  } else if (isCar(next)) {
    next->get<kits::CarController>()->controlEnabled = true;
    setActive(childAt(next, {1, 0}), true);
    EnableCam("car");
    // The rig is shared by the cars, so it is pointed at the new one after being shown.
    updateTarvCam();
    ActivateRamp(0);
  } else if (isBike(next)) {
    next->get<kits::BikeController>()->activeControl = true;
    setActive(childAt(next, {0, 2}), true);
    setActive(childAt(next, {0, 3}), true);
    setActive(childAt(next, {0, 1, 0}), true);
    EnableCam("bike");
    updateBikeCam();
    ActivateRamp(1);
  }
  // Relies on activePlayer already being the new vehicle, so it comes after the hand-over.
  setControllers();
  ChangeMapTarget();
  switchEngineSound(next, next->get<Vont_TankSound>(), true);
}

void Vont_GameManager::ReverseTransform(int transNum) {
  // The transformation is under way: a second press would restart the figure's clip
  // and advance the objective chain once more.
  for (engine::SceneObject* button : {carToRobBtn.get(), bikeToRobBtn.get(), robToCarBtn.get(), robToBikeBtn.get()})
    setActive(button, false);
  // Remembered for StopTransformation, which runs later and uses it to pick the free-roam form.
  tempTrans = transNum;
  DisableAllCamera();
  engine::SceneObject* figure =
      transNum >= 0 && transNum < static_cast<int>(transformations.size()) ? transformations[transNum].get() : nullptr;
  engine::SceneObject* p = activePlayer;
  if (figure) {
    figure->setActive(true);
    // The figure takes over the player's position while the player is still in place; the player
    // is hidden at the very end.
    if (p) {
      // The figure's heading: the rotation quaternion's y component read as radians.
      float y = p->rotation().y;
      figure->setPositionAndRotation(p->position(), engine::fromEuler({0, glm::degrees(y), 0}));
    }
  }
  auto* animator = findOn<engine::Animator>(figure);
  auto trigger = [&](const char* name) {
    if (animator) animator->setTrigger(name);
  };
  // Starts the matching clip and takes control away from the form being left: 0 from the car, 1
  // from the bike, 2 and 3 from the robot.
  switch (transNum) {
    case 0:
      trigger("CarToRob");
      if (auto* car = p ? p->get<kits::CarController>() : nullptr) car->controlEnabled = false;
      break;
    case 1:
      trigger("BikeToRob");
      if (auto* bike = p ? p->get<kits::BikeController>() : nullptr) bike->activeControl = false;
      break;
    case 2:
      trigger("RobToCar");
      enableIf(p ? p->get<Vont_PlayerController>() : nullptr, false);
      break;
    case 3:
      trigger("RobToBike");
      enableIf(p ? p->get<Vont_PlayerController>() : nullptr, false);
      break;
    default:
      break;
  }
  setActive(p, false);
}

void Vont_GameManager::StopTransformation() {
  // Hides up to four figures, whichever one was playing.
  for (size_t i = 0; i < 4 && i < transformations.size(); ++i) setActive(transformations[i], false);
  if (isFreeMode) {
    // Old control sets and rigs go off before the new form's camera and canvas come on. The map
    // target is set last because activePlayer changes in EnableFreeModePlayer.
    deActiveControllers();
    DisableAllCamera();
    EnableFreeModePlayer(tempTrans);
    ChangeMapTarget();
    return;
  }
  // Set before the objective completes, so that code reached from that call already finds it true.
  transformedOnce = true;
  completeObjective();
  // The index is read after completeObjective has run: with objCount at 3, objVehicle[2] is
  // hidden. The bounds test covers 0 and a list that is too short.
  if (objCount >= 1 && objCount - 1 < static_cast<int>(objVehicle.size())) setActive(objVehicle[objCount - 1], false);
  for (engine::SceneObject* button : {carToRobBtn.get(), bikeToRobBtn.get(), robToCarBtn.get(), robToBikeBtn.get()})
    setActive(button, false);
}

}  // namespace vont
