/*
 * Finishes a parking objective in two stages. Park snaps the active vehicle to the spot and hides
 * some of its parts, then schedules NewObjective, which counts the parking, may load the vehicle
 * onto the truck and moves the manager to the next objective. OnSpot guards the first stage and
 * once the second.
 */
#include "game/vont/vont_check_parking_spot.hpp"

#include "game/vont/vont_game_manager.hpp"

#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace vont {

ENGINE_REGISTER(Vont_CheckParkingSpot, engine::Behaviour, "Vont_CheckParkingSpot") {
  Vont_CheckParkingSpot::describe(type);
  type.method("Park", &Vont_CheckParkingSpot::Park).method("NewObjective", &Vont_CheckParkingSpot::NewObjective);
}

namespace {

// The carrier truck takes this many parked vehicles.
constexpr int kTruckLoad = 2;

void deactivate(engine::SceneObject* o) {
  if (o) o->setActive(false);
}

}  // namespace

void Vont_CheckParkingSpot::Park() {
  if (!OnSpot) return;
  // Cleared at once, so pressing again does nothing until OnSpot is set anew.
  OnSpot = false;
  Vont_GameManager* manager = Vont_GameManager::instance;
  engine::SceneObject* vehicle = manager ? manager->activePlayer.get() : nullptr;
  if (vehicle) {
    vehicle->setPosition(object().position());
    if (vehicle->get<kits::CarController>())
      deactivate(vehicle->child(0));
    else if (vehicle->get<kits::BikeController>())
      deactivate(vehicle->child(1));
    // This switches off the whole object carrying each joint, not just the joint.
    for (auto* joint : vehicle->getAllInChildren<engine::ConfigurableJoint>()) joint->object().setActive(false);
  }
  invoke("NewObjective", kObjectiveDelay);
}

void Vont_CheckParkingSpot::NewObjective() {
  if (!once) return;
  once = false;
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager) return;
  manager->parkCount += 1;
  // parkCount has already been raised, so vehicles 1 and 2 are loaded and the third is not.
  if (manager->levelStats && manager->levelStats->loadVehicle && manager->parkCount <= kTruckLoad)
    if (engine::SceneObject* vehicle = manager->activePlayer) {
      // Kinematic first, so physics forces no longer move the body while it rides as a child of
      // the truck.
      if (auto* body = vehicle->get<engine::Rigidbody>()) body->isKinematic = true;
      if (manager->dummyTruck) vehicle->setParent(manager->dummyTruck.get());
    }
  manager->updateOnce = true;
  manager->updateObjective();
  // Parking hid the guide arrow; a vehicle that drives on to the next objective shows it again.
  engine::SceneObject* vehicle = manager->activePlayer.get();
  if (!vehicle || manager->objCount >= manager->objLength ||
      (manager->dummyTruck && vehicle->parent() == manager->dummyTruck.get()))
    return;
  if (vehicle->get<kits::CarController>())
    vehicle->child(0)->setActive(true);
  else if (vehicle->get<kits::BikeController>())
    vehicle->child(1)->setActive(true);
}

}  // namespace vont
