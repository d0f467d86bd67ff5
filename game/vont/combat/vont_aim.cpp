/*
 * Chooses between mission and free roam anew on each call, with the mission manager first, so
 * aiming and damage follow the same order.
 */
#include "game/vont/combat/vont_aim.hpp"

#include "game/combat/free_roam_link.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "kits/weapons/damage_direction.hpp"

namespace vont {

combat::Aim vontAim(engine::World& world) {
  if (common::MissionManager::current()) return combat::missionAim();
  if (auto* freeRoam = combat::findFreeRoam(world)) return {freeRoam->freeRoamPlayer(), false};
  return {};
}

void hurtVontPlayer(engine::World& world, float damage, std::optional<engine::vec3> source) {
  if (common::MissionManager::current()) {
    combat::hurtMissionPlayer(damage, source);
  } else if (auto* freeRoam = combat::findFreeRoam(world)) {
    freeRoam->ReducePlayerHealth(damage);
    // ReducePlayerHealth takes only the amount, so the direction is reported separately here.
    kits::reportDamage(world, source);
  }
}

}  // namespace vont
