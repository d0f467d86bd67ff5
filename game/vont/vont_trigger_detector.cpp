/*
 * Turns the player's contacts into game events: crashes cost health, rings advance the objective,
 * doors go to the shared base, and transformation zones show or hide the manager's buttons.
 * Objects are told apart by tag, and the player's form by the controller component on this object.
 * Door and ring handling also runs without a manager.
 */
#include "game/vont/vont_trigger_detector.hpp"

#include <string_view>

#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TriggerDetector, engine::Behaviour, "Vont_TriggerDetector") {
  common::TriggerDetectorBase::describe(type);
}

namespace {

// The transformation zones, by the tag of their trigger volume.
constexpr std::string_view kRobToCarTransform = "RobToCarTransform";
constexpr std::string_view kRobToBikeTransform = "RobToBikeTransform";
constexpr std::string_view kToRobotTransform = "ToRobotTransform";

// Damage of a crash into anything tagged "Destroy".
constexpr float kCrashDamage = 150;

void show(const engine::Ref<engine::SceneObject>& button, bool on) {
  if (button) button->setActive(on);
}

}  // namespace

void Vont_TriggerDetector::onCollision(const engine::Collision& collision) {
  // A collision may come without an object, so that is tested before the tag.
  if (!collision.object || !collision.object->compareTag(launch::tags::Destroy)) return;
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->ReducePlayerHealth(kCrashDamage);
}

void Vont_TriggerDetector::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& ring = other.object();
  if (!ring.compareTag(launch::tags::Rings)) return;
  // The ring is removed last, after passRing and the manager's objective update, because passRing
  // still needs it.
  passRing(ring);
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->WaitUpdateSubObj();
  removeRing(ring);
}

void Vont_TriggerDetector::onTriggerStay(engine::Collider& other) {
  engine::SceneObject& zone = other.object();
  // Comes before the manager test, so doors also work in a scene that has no Vont_GameManager.
  if (zone.compareTag(launch::tags::Door)) doorStay(zone);
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager) return;
  // Read from the components on each call, so a zone offers a button only to a form that can use
  // it: a car standing in a robot-to-car zone gets none.
  const bool robot = object().get<Vont_PlayerController>() != nullptr;
  if (zone.compareTag(kRobToCarTransform)) {
    if (robot) show(manager->robToCarBtn, true);
  } else if (zone.compareTag(kRobToBikeTransform)) {
    if (robot) show(manager->robToBikeBtn, true);
  } else if (zone.compareTag(kToRobotTransform)) {
    if (object().get<kits::CarController>())
      show(manager->carToRobBtn, true);
    else if (object().get<kits::BikeController>())
      show(manager->bikeToRobBtn, true);
  }
}

void Vont_TriggerDetector::onTriggerExit(engine::Collider& other) {
  engine::SceneObject& zone = other.object();
  if (zone.compareTag(launch::tags::Door)) doorExit(zone);
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager) return;
  // Hides without asking for the form, since hiding a button that is already hidden changes
  // nothing. The robot zone hides both of its buttons for the same reason.
  if (zone.compareTag(kRobToCarTransform)) {
    show(manager->robToCarBtn, false);
  } else if (zone.compareTag(kRobToBikeTransform)) {
    show(manager->robToBikeBtn, false);
  } else if (zone.compareTag(kToRobotTransform)) {
    show(manager->bikeToRobBtn, false);
    show(manager->carToRobBtn, false);
  }
}

}  // namespace vont
