#pragma once
// The Kelda manager: one per "Kelda_GamePlay" scene, reached through `instance`.
// On the mission core (game/common/mission) it activates the selected level,
// hands the player the first objective's vehicle once the instruction box is
// closed, and runs Kelda's vehicle kinds (robot, car, ship, plane) with their
// camera rigs, control sets and the four transformation figures (robot to and
// from the Ford and the GTR). Sub-objectives are tested 3 s after a report, and
// a level's end reaches the UI's game-over routine 0.2 s later.
//
// Enemies, shots and vehicles call: CheckDelayUpdate (a robot enemy died, a
// ring was passed), ReducePlayerHealth, GameLoseDelay, StopTransformation, and
// read activePlayer, gameOver, gamePaused, enemyWayPoints, carAudio and
// uiMan->shipfrwdValue.

#include <deque>
#include <string>

#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace kelda {

class Kelda_LevelStats;
class Kelda_LevelTimer;
class Kelda_UIManager;

class Kelda_GameManager : public common::MissionManager {
 public:
  static inline engine::Ref<Kelda_GameManager> instance;

  Kelda_GameManager();

  // ---- fields of Kelda's own (the chain's fields are the core's)
  engine::Ref<Kelda_LevelStats> levelStats;
  engine::Ref<Kelda_LevelTimer> TimerScript;
  engine::Ref<Kelda_UIManager> uiMan;
  bool gamePaused = false;  // read by the robot enemies; nothing here changes it
  ObjectRef tarv_cam, robot_cam, ship_cam, plane_cam;
  ObjectRef fordToRobBtn, robToFordBtn, robToGTRBtn, gtrToRobBtn;
  ObjectRef enemyWayPoints;  // its children are the robot enemies' patrol points
  engine::Ref<engine::Text> levelnoText;
  ObjectRef playerHealthSlider;  // the health-bar panel, shown when the level has healthBar

  static constexpr float kSubObjectiveDelay = 3.0f;  // report to test
  static constexpr float kGameOverDelay = 0.2f;      // end to end panel

  // ---- engine hooks
  void onCreate() override;
  void onFirstFrame() override;

  // ---- level start
  void ActivateLevel();
  void ActivatePlayer();

  // ---- sub-objectives: a report is tested 3 s later by "UpdateSubObjective"
  void CheckDelayUpdate();
  void UpdateSubObjective();

  // ---- vehicles, cameras, control sets, transformation (kelda_game_manager_vehicles.cpp)
  void SetControllers();
  void setControllers() override { SetControllers(); }
  void DisablePlayerControls() override;
  engine::Routine EnableCam(std::string target, float delay);
  void DisableAllCamera();
  void updateTarvCam();
  void updateVehicle() override;
  void ReverseTransform(int transNum);
  void StopTransformation();
  void GroundShootingMode();

  // ---- health: nothing once the level is over
  void ReducePlayerHealth(float damage) override;

  // ---- the core's view of the level
  common::MissionLevelStats* missionStats() const override;
  common::MissionLevelTimer* missionTimer() const override;
  common::MissionUI* missionUI() const override;

  // The four transformation buttons hidden (during and after a figure).
  void hideTransformButtons();

 protected:
  bool playerIsWalkingRobot(const engine::SceneObject& player) const override;
  void endLevel(bool won) override;

 private:
  // Camera rig by target name ("car", "character", "ship", "plane"), or null.
  void switchCamera(const std::string& target);
  // The objective each pending sub-objective report was made under, oldest
  // first: a report whose objective the chain has left does nothing.
  std::deque<int> pendingReports_;
};

}  // namespace kelda
