/*
 * Answers the actors from the manager singleton, looked up afresh on each call, so that they need
 * not include the manager's header.
 */
#include "game/kelda/combat/kelda_mission_link.hpp"

#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"

namespace kelda {

bool robotsPaused() {
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  return manager && manager->gamePaused;
}

engine::SceneObject* enemyPatrolPoints() {
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  return manager ? manager->enemyWayPoints.get() : nullptr;
}

float shipThrottle() {
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  // uiMan is tested apart from the manager because it is looked up in the manager's onFirstFrame,
  // later than instance is set.
  return manager && manager->uiMan ? manager->uiMan->shipfrwdValue : 0.0f;
}

bool finishTransformation() {
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  if (!manager) return false;
  manager->StopTransformation();
  return true;
}

}  // namespace kelda
