/*
 * Ends a parking objective in two stages. Park acts only while OnSpot is set: it takes the
 * controls from the active vehicle according to its kind and may load it onto the truck. It then
 * schedules NewObjective by name, which reports to the manager. The load is counted in the
 * manager's parkCount, so spots in the same level share it.
 */
#include "game/kelda/kelda_check_parking_spot.hpp"

#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/vehicles/kelda_ship_movement.hpp"
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"

namespace kelda {

using namespace common;

ENGINE_REGISTER(Kelda_CheckParkingSpot, engine::Behaviour, "Kelda_CheckParkingSpot") {
  Kelda_CheckParkingSpot::describe(type);
  type.field("parkInDummy", &Kelda_CheckParkingSpot::parkInDummy)
      .method("Park", &Kelda_CheckParkingSpot::Park)
      .method("NewObjective", &Kelda_CheckParkingSpot::NewObjective);
}

namespace {

// The carrier truck leaves once it holds this many vehicles.
constexpr int kTruckLoad = 2;

}  // namespace

void Kelda_CheckParkingSpot::Park() {
  if (!OnSpot) return;
  // Cleared at once, so a repeated call does nothing until OnSpot is set again.
  OnSpot = false;
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  engine::SceneObject* vehicle = manager ? manager->activePlayer.get() : nullptr;
  if (vehicle) {
    if (isCar(vehicle)) {
      if (auto* body = vehicle->get<engine::Rigidbody>()) body->isKinematic = true;
      vehicle->get<kits::CarController>()->controlEnabled = false;
    } else if (isShip(vehicle)) {
      enableIf(shipOf(vehicle), false);
    } else if (isPlane(vehicle)) {
      enableIf(vehicle->get<kits::AeroplaneController>(), false);
      enableIf(vehicle->get<kits::AeroplaneUserControl4Axis>(), false);
    }
    if (parkInDummy) {
      manager->parkCount += 1;
      if (manager->dummyTruck) vehicle->setParent(manager->dummyTruck.get());
      // The position is set after parenting and the rotation is local, so the vehicle sits at the
      // spot but is turned relative to the truck.
      vehicle->setPosition(object().position());
      vehicle->setLocalRotation(engine::quat(1, 0, 0, 0));
    }
    if (auto* sound = engineSoundOf(vehicle)) setActive(sound->directionalArrow, false);
  }
  invoke("NewObjective", kObjectiveDelay);
}

void Kelda_CheckParkingSpot::NewObjective() {
  if (!once) return;
  // The latch drops before the manager is looked up, so a second delayed call cannot complete
  // another objective.
  once = false;
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  if (!manager) return;
  // With parkCount 1 the truck stays; at 2 it is hidden before the objective completes.
  if (manager->parkCount == kTruckLoad) setActive(manager->dummyTruck, false);
  manager->completeObjective();
}

}  // namespace kelda
