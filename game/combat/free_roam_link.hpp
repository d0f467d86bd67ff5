#pragma once
// What Vont's enemies and shots need from the free-roam manager, which is built
// on its own: its player, player damage and the kill counts of a car mission.
// The free-roam manager behaviour implements this; enemies find it in the world.

#include "engine/core/world.hpp"

namespace combat {

class FreeRoamLink {
 public:
  virtual ~FreeRoamLink() = default;

  // The player's current form in free roam, or null.
  virtual engine::SceneObject* freeRoamPlayer() = 0;
  virtual void ReducePlayerHealth(float damage) = 0;

  // A car mission is running: isCarMission and isMissionAssigned are both set.
  virtual bool carMissionAssigned() const = 0;
  // enemyCount (kills still to make) and currentCount (kills made).
  virtual int& carMissionEnemyCount() = 0;
  virtual int& carMissionCurrentCount() = 0;
  // The counter text enemyCounter shows currentCount.
  virtual void showCarMissionCount() = 0;
  virtual void MissionComplete() = 0;
  virtual void ScoreText(int points) = 0;
};

// The free-roam manager of the world, or null when the scene has none.
FreeRoamLink* findFreeRoam(engine::World& world);

}  // namespace combat
