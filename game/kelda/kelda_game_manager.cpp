/*
 * Runs the level's start, its delayed sub-objective tests and its end on top of the shared
 * MissionManager. onCreate publishes the singleton; onFirstFrame then finds the helper components,
 * activates the selected level and only after that takes the first vehicle. A sub-objective report
 * travels from CheckDelayUpdate through pendingReports_ to UpdateSubObjective, which compares the
 * objective it was made under with the current one. The base class reaches the stats, timer and UI
 * through the three mission accessors.
 */
#include "game/kelda/kelda_game_manager.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/kelda_level_stats.hpp"
#include "game/kelda/kelda_level_timer.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/minimap/minimap.hpp"

namespace kelda {

using namespace common;

ENGINE_REGISTER(Kelda_GameManager, engine::Behaviour, "Kelda_GameManager") {
  MissionManager::describe(type);
  type.field("levelStats", &Kelda_GameManager::levelStats)
      .field("TimerScript", &Kelda_GameManager::TimerScript)
      .field("uiMan", &Kelda_GameManager::uiMan)
      .field("gamePaused", &Kelda_GameManager::gamePaused)
      .field("tarv_cam", &Kelda_GameManager::tarv_cam)
      .field("robot_cam", &Kelda_GameManager::robot_cam)
      .field("ship_cam", &Kelda_GameManager::ship_cam)
      .field("plane_cam", &Kelda_GameManager::plane_cam)
      .field("fordToRobBtn", &Kelda_GameManager::fordToRobBtn)
      .field("robToFordBtn", &Kelda_GameManager::robToFordBtn)
      .field("robToGTRBtn", &Kelda_GameManager::robToGTRBtn)
      .field("gtrToRobBtn", &Kelda_GameManager::gtrToRobBtn)
      .field("enemyWayPoints", &Kelda_GameManager::enemyWayPoints)
      .field("levelnoText", &Kelda_GameManager::levelnoText)
      .field("playerHealthSlider", &Kelda_GameManager::playerHealthSlider);
  type.method("ActivateLevel", &Kelda_GameManager::ActivateLevel)
      .method("ActivatePlayer", &Kelda_GameManager::ActivatePlayer)
      .method("CheckDelayUpdate", &Kelda_GameManager::CheckDelayUpdate)
      .method("UpdateSubObjective", &Kelda_GameManager::UpdateSubObjective)
      .method("SetControllers", &Kelda_GameManager::SetControllers)
      .method("DisableAllCamera", &Kelda_GameManager::DisableAllCamera)
      .method("updateTarvCam", &Kelda_GameManager::updateTarvCam)
      .method("ReverseTransform", &Kelda_GameManager::ReverseTransform)
      .method("StopTransformation", &Kelda_GameManager::StopTransformation)
      .method("GroundShootingMode", &Kelda_GameManager::GroundShootingMode);
}

Kelda_GameManager::Kelda_GameManager() {
  // This string must match the method name registered above, since the delayed test is called by
  // name.
  subObjectiveCall = "UpdateSubObjective";
  subObjectiveDelay = kSubObjectiveDelay;
}

MissionLevelStats* Kelda_GameManager::missionStats() const { return levelStats.get(); }
MissionLevelTimer* Kelda_GameManager::missionTimer() const { return TimerScript.get(); }
MissionUI* Kelda_GameManager::missionUI() const { return uiMan.get(); }

void Kelda_GameManager::onCreate() {
  MissionManager::onCreate();
  instance = this;
}

void Kelda_GameManager::onFirstFrame() {
  // The timer and UI back missionTimer and missionUI, so they are filled in before ActivateLevel
  // calls into the base class.
  TimerScript = object().get<Kelda_LevelTimer>();
  uiMan = object().get<Kelda_UIManager>();
  miniMap = world().findObjectOfType<kits::Minimap>(true);
  ActivateLevel();
  ActivatePlayer();
}

void Kelda_GameManager::ActivateLevel() {
  selectLevel(launch::keys::Kelda2_OpenSelectedLevel.get(0));
  // The cast gives null when the level root has no Kelda stats; the health slider is then left as
  // it is.
  levelStats = dynamic_cast<Kelda_LevelStats*>(activateLevelRoot());
  if (levelStats && levelStats->healthBar) setActive(playerHealthSlider, true);
  // levelno counts from zero, so 0 is shown as "Level 1".
  if (levelnoText) levelnoText->text = "Level " + std::to_string(levelno + 1);
  activateFirstObjective();
  openBriefing("Kelda2_Level ");
}

// No camera and no control set yet: the scene's own camera shows the level
// until the instruction box is closed and SetControllers runs.
void Kelda_GameManager::ActivatePlayer() {
  takeFirstVehicle();
  ChangeMapTarget();
}

void Kelda_GameManager::CheckDelayUpdate() {
  // Records the current objective before the wait starts, one entry for each delayed test.
  pendingReports_.push_back(objCount);
  WaitUpdateSubObj();
}

// Every report waits the same 3 s, so the reports come due in the order they
// were made. A report made under an objective that the chain has left since
// (a second robot of the same objective dying a moment after the first) would
// otherwise complete the next objective unplayed.
void Kelda_GameManager::UpdateSubObjective() {
  if (pendingReports_.empty()) return;
  const int reportedUnder = pendingReports_.front();
  // Removed before the checks below, so a dropped report still uses up its entry and the queue
  // stays in step with the delayed calls.
  pendingReports_.pop_front();
  // Two reports made under objective 2 queue 2 and 2. If the first moves objCount to 3, the second
  // finds 2 against 3 and is dropped.
  if (reportedUnder != objCount || levelEnded()) return;
  updateSubObj();
}

void Kelda_GameManager::ReducePlayerHealth(float damage) {
  if (gameOver) return;
  MissionManager::ReducePlayerHealth(damage);
}

bool Kelda_GameManager::playerIsWalkingRobot(const engine::SceneObject& p) const { return playerControllerOf(&p) != nullptr; }

void Kelda_GameManager::endLevel(bool won) {
  // The delay is passed on to the UI's routine, so this call returns without waiting for the
  // panel.
  if (uiMan) startRoutine(uiMan->GameOver(won, kGameOverDelay));
}

}  // namespace kelda
