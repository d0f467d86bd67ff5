/*
 * Turns a bullet hit into a recount request for the objective, with callOnce as the latch between
 * the first hit and later ones.
 */
#include "game/orvex/combat/orvex_shoot_target.hpp"

#include "engine/data/registry.hpp"
#include "game/orvex/combat/orvex_sub_objective.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_ShootTarget, engine::Behaviour, "Orvex_ShootTarget") {
  type.field("callOnce", &Orvex_ShootTarget::callOnce).method("BulletHit", &Orvex_ShootTarget::BulletHit);
}

void Orvex_ShootTarget::BulletHit() {
  if (callOnce) {
    callOnce = false;
    Orvex_GameManager* manager = Orvex_GameManager::instance.get();
    // Asking before detaching works because the recount comes a second later.
    if (manager) manager->updateSubObjective();
    leaveObjective(object());
    if (manager) manager->PlayBulletHitSound();
  }
  object().setActive(false);
}

}  // namespace orvex
