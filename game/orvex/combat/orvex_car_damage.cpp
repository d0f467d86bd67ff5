/*
 * Subtracts damage until the car's health runs out, then goes through its death once. Removal is
 * delayed, which leaves the wreck animation time to play.
 */
#include "game/orvex/combat/orvex_car_damage.hpp"

#include "engine/anim/legacy_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/combat/placement.hpp"
#include "game/orvex/combat/orvex_sub_objective.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_CarDamage, engine::Behaviour, "Orvex_CarDamage") {
  type.field("health", &Orvex_CarDamage::health)
      .field("blast", &Orvex_CarDamage::blast)
      .field("useAnimation", &Orvex_CarDamage::useAnimation)
      .field("dead", &Orvex_CarDamage::dead)
      .method("ReduceCarHealth", &Orvex_CarDamage::ReduceCarHealth);
}

void Orvex_CarDamage::ReduceCarHealth(float damage) {
  health -= damage;
  // Health keeps falling after death, and dead stops a second blast and recount. From 20, hits of
  // 15 and 5 leave 5 and then 0, which kills.
  if (health > 0 || dead) return;
  dead = true;
  combat::placeCopy(world(), blast, object().position(), object().rotation(), combat::kEffectLifetime);
  if (useAnimation)
    if (engine::SceneObject* wreck = object().child(0))
      if (auto* animation = wreck->get<engine::LegacyAnimation>()) animation->playFirst();
  // Comes before the manager's update, so the recount runs after this car has left.
  leaveObjective(object());
  if (Orvex_GameManager* manager = Orvex_GameManager::instance.get()) manager->updateSubObjective();
  world().destroy(object(), kRemoveAfter);
}

}  // namespace orvex
