#include "game/orvex/orvex_parking_script.hpp"

#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_ParkingScript, engine::Behaviour, "Orvex_ParkingScript") {
  type.field("callOnce", &Orvex_ParkingScript::callOnce);
  type.method("InvokeDelay", &Orvex_ParkingScript::InvokeDelay);
}

void Orvex_ParkingScript::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player") || !callOnce) return;
  callOnce = false;
  invoke("InvokeDelay", 2.0f);
  Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  if (manager && other.object().name == "Plane") common::setActive(manager->dumyPlane, true);
}

void Orvex_ParkingScript::InvokeDelay() {
  // The pad's marker is on the spot's holder: a marker left there showed a done
  // pad on the minimap for the rest of the level.
  if (auto* marker = object().getInParent<kits::MinimapMarker>()) marker->remove();
  if (Orvex_GameManager* manager = Orvex_GameManager::instance.get()) manager->updateObjective();
  object().setActive(false);
}

}  // namespace orvex
