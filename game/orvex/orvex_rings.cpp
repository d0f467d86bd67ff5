/*
 * Counts a ring when an object tagged Player enters its trigger, reporting to the game manager if
 * there is one, and then switches the ring off.
 */
#include "game/orvex/orvex_rings.hpp"

#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_Rings, engine::Behaviour, "Orvex_Rings") { type.field("callOnce", &Orvex_Rings::callOnce); }

void Orvex_Rings::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player") || !callOnce) return;
  // Cleared first, so a second player collider entering cannot count this ring again.
  callOnce = false;
  Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  if (manager) manager->updateSubObjective();
  object().setParent(nullptr);
  common::enableIf(object().get<engine::BoxCollider>(), false);
  if (manager) manager->PlayRingSound();
  object().setActive(false);
}

}  // namespace orvex
