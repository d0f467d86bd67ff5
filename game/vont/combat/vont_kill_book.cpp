#include "game/vont/combat/vont_kill_book.hpp"

#include "game/combat/enemy_spawner.hpp"
#include "game/combat/free_roam_link.hpp"
#include "game/combat/mission_link.hpp"

namespace vont {

void bookFreeRoamKill(combat::FreeRoamLink& freeRoam, int points) {
  if (!freeRoam.carMissionAssigned()) {
    freeRoam.ScoreText(points);
    return;
  }
  int& left = freeRoam.carMissionEnemyCount();
  --left;
  ++freeRoam.carMissionCurrentCount();
  freeRoam.showCarMissionCount();
  if (left <= 0) {
    freeRoam.MissionComplete();
    freeRoam.carMissionEnemyCount() = kCarMissionKills;
  }
}

void bookVontKill(engine::World& world, const engine::Ref<engine::Behaviour>& spawnPickup, int points) {
  // In a free-roam scene every kill books the free-roam branch, whoever placed
  // the enemy; a mission level's enemy reports its sub-objective.
  combat::FreeRoamLink* freeRoam = combat::findFreeRoam(world);
  if (spawnPickup || freeRoam) {
    if (!freeRoam) return;
    if (auto* spawner = dynamic_cast<combat::EnemySpawner*>(spawnPickup.get())) spawner->SpawnEnemy();
    bookFreeRoamKill(*freeRoam, points);
    return;
  }
  combat::reportMissionKill();
}

}  // namespace vont
