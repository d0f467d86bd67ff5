#include "game/vont/combat/vont_aim.hpp"

#include "game/combat/free_roam_link.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace vont {

combat::Aim vontAim(engine::World& world) {
  if (common::MissionManager::current()) return combat::missionAim();
  if (auto* freeRoam = combat::findFreeRoam(world)) return {freeRoam->freeRoamPlayer(), false};
  return {};
}

void hurtVontPlayer(engine::World& world, float damage) {
  if (common::MissionManager::current())
    combat::hurtMissionPlayer(damage);
  else if (auto* freeRoam = combat::findFreeRoam(world))
    freeRoam->ReducePlayerHealth(damage);
}

}  // namespace vont
