// Kelda_GameManager: camera rigs, on-screen control sets, vehicle switches and
// the transformation figures.

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/camera_rigs.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"

namespace kelda {

using namespace common;

namespace {

// An object without a CarController, or no object at all, is left alone.
void setCarControl(engine::SceneObject* o, bool on) {
  if (auto* car = o ? o->get<kits::CarController>() : nullptr) car->controlEnabled = on;
}

}  // namespace

// Picks the rig for a form and shows it in place of the others. An unknown name returns before
// anything changes, so the current view stays.
void Kelda_GameManager::switchCamera(const std::string& target) {
  engine::SceneObject* on = nullptr;
  if (target == "car") {
    on = tarv_cam;
  } else if (target == "character") {
    on = robot_cam;
  } else if (target == "ship") {
    on = ship_cam;
  } else if (target == "plane") {
    on = plane_cam;
    followPlane(activePlayer, plane_cam);
  } else {
    return;
  }
  showOnlyRig(on, {tarv_cam.get(), robot_cam.get(), ship_cam.get(), plane_cam.get()});
  if (target == "car") enableIf(findOn<kits::CarCamera>(tarv_cam), true);
}

// The name is taken by value because the routine outlives the call: a reference could dangle
// across the co_await.
engine::Routine Kelda_GameManager::EnableCam(std::string target, float delay) {
  co_await engine::seconds(delay);
  switchCamera(target);
}

void Kelda_GameManager::DisableAllCamera() {
  for (engine::SceneObject* rig : {tarv_cam.get(), robot_cam.get(), ship_cam.get(), plane_cam.get()})
    setActive(rig, false);
}

void Kelda_GameManager::updateTarvCam() { followCar(tarv_cam); }

// Clears the controls first, then gives activePlayer the control set, camera and physics of its
// kind. The sets are 0 for the robot, 1 for a car, 2 for a ship and 3 for a plane; the first kind
// that matches wins.
void Kelda_GameManager::SetControllers() {
  deActiveControllers();
  engine::SceneObject* p = activePlayer;
  if (isRobot(p)) {
    setActive(controlSet(0), true);
    p->setActive(true);
    invoke("DelayCharacterAppear", 0.5f);
    startRoutine(EnableCam("character", 0));
    setJoystickImages(robotJoystick, true);
  } else if (isCar(p)) {
    setActive(controlSet(1), true);
    p->setActive(true);
    startRoutine(EnableCam("car", 0));
    setCarControl(p, true);
    // A car that waited in the level for its driver stood held in place.
    if (auto* body = p->get<engine::Rigidbody>()) body->isKinematic = false;
  } else if (isShip(p)) {
    setActive(controlSet(2), true);
    p->setActive(true);
    startRoutine(EnableCam("ship", 0));
  } else if (isPlane(p)) {
    setActive(controlSet(3), true);
    setJoystickImages(planeJoystick, true);
    // Forces do not move a kinematic body, so the plane could not fly until this is cleared.
    if (auto* body = p->get<engine::Rigidbody>()) body->isKinematic = false;
    enableIf(p->get<kits::AeroplaneUserControl4Axis>(), true);
    startRoutine(EnableCam("plane", 0));
    setActive(childAt(p, {1}), true);
  }
}

// The robot is hidden as a whole, while a car or plane stays in the scene with its controls off. A
// ship has no branch and is left as it is.
void Kelda_GameManager::DisablePlayerControls() {
  engine::SceneObject* p = activePlayer;
  if (isRobot(p)) {
    p->setActive(false);
    setJoystickImages(robotJoystick, false);
  } else if (isCar(p)) {
    setCarControl(p, false);
    setActive(childAt(p, {0, 0}), false);
  } else if (isPlane(p)) {
    enableIf(p->get<kits::AeroplaneUserControl4Axis>(), false);
    setJoystickImages(planeJoystick, false);
  }
}

// Moves the player from the last objective's vehicle to the current one's. objCount is already the
// new index: at 3 the vehicles are those of 2 and 3, and at 0 there is no previous one. An
// objective without a vehicle changes nothing.
void Kelda_GameManager::updateVehicle() {
  engine::SceneObject* previous = objCount >= 1 ? vehicleFor(objCount - 1) : nullptr;
  engine::SceneObject* next = vehicleFor(objCount);
  if (!next) return;

  if (transformedOnce && previous) engine::log::info("transformedOnce " + previous->name);
  handOverVehicle(previous, *next, engineSoundOf(previous));

  if (isRobot(next)) {
    startRoutine(EnableCam("character", 0));
    if (auto* follow = findOn<kits::SmoothFollow>(robot_cam)) {
      auto* controller = playerControllerOf(next);
      // The camera follows the first child of the controller's dummyUperRotation; a robot without
      // the controller clears the target.
      follow->target = controller ? childAt(controller->dummyUperRotation, {0}) : nullptr;
    }
    enableIf(next->get<kits::ThirdPersonUserControl>(), true);
  } else if (isCar(next)) {
    setCarControl(next, true);
    startRoutine(EnableCam("car", 0));
    updateTarvCam();
  }
  // Comes after the hand-over because it works on activePlayer, not on next.
  SetControllers();
  ChangeMapTarget();
  switchEngineSound(next, engineSoundOf(next), true);
}

void Kelda_GameManager::hideTransformButtons() {
  for (engine::SceneObject* button : {fordToRobBtn.get(), robToFordBtn.get(), robToGTRBtn.get(), gtrToRobBtn.get()})
    setActive(button, false);
}

// Puts a transformation figure in the player's place: the figure takes the player's pose, its
// animation is triggered and the player is hidden. Numbers 0 and 2 start from the robot, 1 and 3
// from a car, which decides whose control is switched off. StopTransformation does the second half
// once the figure has finished.
void Kelda_GameManager::ReverseTransform(int transNum) {
  // The figure is under way: a second press would replay it and advance the
  // objective chain once more.
  hideTransformButtons();
  DisableAllCamera();
  // An index outside the list gives a null figure instead of reading past the end.
  engine::SceneObject* figure =
      transNum >= 0 && transNum < static_cast<int>(transformations.size()) ? transformations[transNum].get() : nullptr;
  engine::SceneObject* p = activePlayer;
  if (figure) {
    figure->setActive(true);
    if (p) figure->setPositionAndRotation(p->position(), p->rotation());
  }
  auto* animator = findOn<engine::Animator>(figure);
  auto trigger = [&](const char* name) {
    if (animator) animator->setTrigger(name);
  };
  switch (transNum) {
    case 0:
      trigger("RobToFord");
      enableIf(playerControllerOf(p), false);
      break;
    case 1:
      trigger("FordToRob");
      setCarControl(p, false);
      break;
    case 2:
      trigger("RobToGTR");
      enableIf(playerControllerOf(p), false);
      break;
    case 3:
      trigger("GTRToRob");
      setCarControl(p, false);
      break;
    default:
      break;
  }
  // Done last, after the pose has been copied and the control switched off.
  setActive(p, false);
}

void Kelda_GameManager::StopTransformation() {
  // Covers the four figures at most, and fewer when the level lists fewer.
  for (size_t i = 0; i < 4 && i < transformations.size(); ++i) setActive(transformations[i], false);
  // Set before completeObjective, so that a vehicle switch it sets off already sees the flag.
  transformedOnce = true;
  completeObjective();
  // Read after completeObjective, so that when objCount has gone from 2 to 3 it is vehicle 2, the
  // one just left, that is hidden. The bounds cover objCount 0 and a shorter vehicle list.
  if (objCount >= 1 && objCount - 1 < static_cast<int>(objVehicle.size())) setActive(objVehicle[objCount - 1], false);
  hideTransformButtons();
}

// Has an effect only while the active player is the robot form, the one that carries the
// controller.
void Kelda_GameManager::GroundShootingMode() {
  if (auto* controller = playerControllerOf(activePlayer)) controller->ActivateShootingMode();
}

}  // namespace kelda
