#include "game/combat/mission_link.hpp"

#include "engine/core/world.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace combat {

using common::MissionManager;

Aim missionAim() {
  MissionManager* mission = MissionManager::current();
  return mission ? Aim{mission->activePlayer.get(), mission->gameOver} : Aim{};
}

void hurtMissionPlayer(float damage) {
  if (MissionManager* mission = MissionManager::current()) mission->ReducePlayerHealth(damage);
}

void reportMissionKill() {
  if (MissionManager* mission = MissionManager::current()) mission->WaitUpdateSubObj();
}

void completeShootTarget(engine::SceneObject& target) {
  MissionManager* mission = MissionManager::current();
  if (!mission) return;
  mission->completeObjective();
  if (engine::World* world = target.world()) world->destroy(target);
}

}  // namespace combat
