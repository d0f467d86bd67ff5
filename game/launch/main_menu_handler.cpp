/*
 * Switches the hub between walking and driving by turning scene objects and the current car's
 * controller on and off. The one carID picks both the car and its particles, so the two lists must
 * keep the same order. Getting out reverses getting in, but it also stops the car, moves the
 * figure to it and leaves btnGetInCar as it is.
 */
#include "game/launch/main_menu_handler.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/launch/catalogue.hpp"

namespace launch {

ENGINE_REGISTER(MainMenuHandler, engine::Behaviour, "MainMenuHandler") {
  type.field("carsModel", &MainMenuHandler::carsModel)
      .field("particles", &MainMenuHandler::particles)
      .field("btnGetInCar", &MainMenuHandler::btnGetInCar)
      .field("tpsPlayer", &MainMenuHandler::tpsPlayer)
      .field("TARVObjects", &MainMenuHandler::TARVObjects)
      .field("cashCounter", &MainMenuHandler::cashCounter)
      .field("carID", &MainMenuHandler::carID)
      .method("BtnOnGetCarIN", &MainMenuHandler::BtnOnGetCarIN)
      .method("BtnOnGetCarOut", &MainMenuHandler::BtnOnGetCarOut);
}

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

engine::SceneObject* entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
  // An index outside the list gives null: with carID 3 and three particles, the callers skip the
  // particles and carry on with the rest of the switch.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The car kit's controller on `car`, by its registered name.
engine::Behaviour* carController(engine::SceneObject& car) {
  const engine::TypeInfo* controller = engine::Registry::get().find("CarController");
  if (!controller) return nullptr;
  for (auto& c : car.components())
    if (auto* info = c->typeInfo(); info && info->isA(controller->type)) return dynamic_cast<engine::Behaviour*>(c.get());
  return nullptr;
}
}  // namespace

void MainMenuHandler::onActivate() {
  // Written on activation only, so cash that changes while the object stays active does not reach
  // the counter from here.
  if (cashCounter) cashCounter->text = std::to_string(keys::currentCash.get());
}

void MainMenuHandler::enableCar(bool on) {
  auto* car = entry(carsModel, carID);
  if (!car) return;
  if (auto* controller = carController(*car)) controller->setEnabled(on);
  // Left alone, a car keeps rolling with nobody at the wheel: it stops where
  // the player gets out.
  if (auto* body = car->get<engine::Rigidbody>(); body && !on) {
    // Both speeds are cleared, since a car stopped only in its linear motion would go on spinning.
    body->setVelocity(engine::vec3(0));
    body->setAngularVelocity(engine::vec3(0));
  }
}

void MainMenuHandler::BtnOnGetCarIN() {
  for (auto& o : TARVObjects) setActive(o, true);
  enableCar(true);
  if (auto* p = entry(particles, carID)) p->setActive(false);
  setActive(tpsPlayer, false);
  setActive(btnGetInCar, false);
}

void MainMenuHandler::BtnOnGetCarOut() {
  for (auto& o : TARVObjects) setActive(o, false);
  engine::log::info("car ID: " + std::to_string(carID));
  if (auto* p = entry(particles, carID)) p->setActive(true);
  // Stops the car before its position is read for the figure below.
  enableCar(false);
  setActive(tpsPlayer, true);
  // Only the child is moved, and tpsPlayer itself stays put. Without a car at carID the figure
  // reappears where it was.
  if (auto* car = entry(carsModel, carID); car && tpsPlayer)
    if (auto* body = tpsPlayer->child(1)) body->setPosition(car->position());
}

}  // namespace launch
