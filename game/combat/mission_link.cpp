#include "game/combat/mission_link.hpp"

#include "engine/core/world.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "kits/weapons/damage_direction.hpp"

namespace combat {

using common::MissionManager;

Aim missionAim() {
  MissionManager* mission = MissionManager::current();
  return mission ? Aim{mission->activePlayer.get(), mission->gameOver} : Aim{};
}

void hurtMissionPlayer(float damage, std::optional<engine::vec3> source) {
  MissionManager* mission = MissionManager::current();
  if (!mission) return;
  mission->ReducePlayerHealth(damage);
  kits::reportDamage(mission->world(), source);
}

void reportMissionKill() {
  if (MissionManager* mission = MissionManager::current()) mission->WaitUpdateSubObj();
}

// The target is switched off at its first hit, so that a second shot striking
// it in the same frame (the stream and a missile) does not advance the chain
// again; it is removed at the end of the frame.
void completeShootTarget(engine::SceneObject& target) {
  MissionManager* mission = MissionManager::current();
  if (!mission || !target.activeSelf()) return;
  target.setActive(false);
  mission->completeObjective();
  if (engine::World* world = target.world()) world->destroy(target);
}

}  // namespace combat
