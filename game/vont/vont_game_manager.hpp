#pragma once
// The Vont manager: one per gameplay scene, reached through `instance`. On the
// mission core (game/common/mission) it activates the selected level, puts the
// player into the level's first vehicle and runs Vont's vehicle kinds (robot,
// car, bike, plane) with their camera rigs, control sets and transformation
// figures, the siren and the level caption. The same class runs the free-roam
// scene (isFreeMode); that branch lives in vont_game_manager_free_roam.cpp.

#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace vont {

class Vont_LevelStats;
class Vont_LevelTimer;
class Vont_UIManager;

class Vont_GameManager : public common::MissionManager {
 public:
  static inline engine::Ref<Vont_GameManager> instance;

  Vont_GameManager();

  // ---- mission branch (the chain's own fields are the core's)
  bool isFreeMode = false;
  engine::Ref<Vont_LevelStats> levelStats;
  engine::Ref<Vont_LevelTimer> TimerScript;
  engine::Ref<Vont_UIManager> uiMan;
  ObjectRef tarv_cam, char_cam, bike_cam, plane_cam;
  ObjectRef carToRobBtn, bikeToRobBtn, robToCarBtn, robToBikeBtn;
  engine::Ref<engine::Text> txt_Level;
  ObjectRef pnl_txt_Level;
  ObjectRef pnl_SirenButtons;

  // ---- free-roam branch
  ObjectRef player;
  ObjectList spawnPoints;  // 0..4 start points, 5.. pickup points
  ObjectList freeModePlayers;
  ObjectList freeModeCameras;
  ObjectList freeModeCanvas;
  std::vector<engine::TemplateRef> gunPartcile;
  ObjectList enemySpawnPoints;
  std::vector<engine::TemplateRef> enemies;
  bool spawnEnemy = true;
  int maxEnemies = 5;
  int spawnedEnemies = 0;
  int pointsEarned = 0;
  engine::Ref<engine::Text> pointEarnedText;
  engine::Ref<engine::Text> pointsEarnedEffect;
  ObjectList Guns;
  ObjectList gunBtns;
  ObjectRef NOSBtn;

  // ---- engine hooks
  void onCreate() override;
  void onFirstFrame() override;

  // ---- level start
  void ActivateLevel();
  void ActivatePlayer();
  void enableplaneCam();
  void DisableSiren();

  // ---- vehicles, cameras, control sets, transformation (vont_game_manager_vehicles.cpp)
  void EnableCam(std::string target);
  void DisableAllCamera();
  void updateTarvCam();
  void updateBikeCam();
  void setControllers() override;
  void DisablePlayerControls() override;
  void ActivateRamp(int rampValue);
  void updateVehicle() override;
  void ReverseTransform(int transNum);
  void StopTransformation();

  // ---- the robot's shooting mode (vont_game_manager_shooting.cpp)
  void GroundShootingMode();

  // ---- free-roam seam (vont_game_manager_free_roam.cpp): the steps of the
  // free-roam scene that the shared code above calls into.
  void freeRoamCreate();
  void freeRoamFirstFrame();
  void Cancel();
  void EnableFreeModePlayer(int transNum);

  // ---- the free-roam branch's own steps (vont_game_manager_free_roam.cpp)
  void ActiveEnemies();
  bool CheckParticle(engine::vec3 center, float radius);
  bool CheckEnemyPosition(engine::vec3 center, float radius);
  void PointsEarned(int points);
  void SetDoghnuts();
  void DisableEffect();
  void EnableGunTimer();
  void EnableGuns();
  void DisableGuns();
  void DisbaleGunsRoutines();
  void EnableNitrous();
  void EnableNOS();
  void StopNOSRoutine();
  void DisableNOS();
  // In free roam the free-roam manager keeps the run's health, points and end;
  // this manager hands them over and follows its form and health.
  void ReducePlayerHealth(float damage) override;
  void adoptFreeRoamForm(engine::SceneObject* form);
  void mirrorFreeRoamHealth(float health);
  // The transformation buttons of the form's kind: robot to car and to bike on
  // a robot, car to robot on a car, bike to robot on a bike.
  void showTransformButtonsFor(int transNum);

  // ---- the core's view of the level
  bool playsObjectives() const override { return !isFreeMode; }
  common::MissionLevelStats* missionStats() const override;
  common::MissionLevelTimer* missionTimer() const override;
  common::MissionUI* missionUI() const override;

 protected:
  bool playerIsWalkingRobot(const engine::SceneObject& player) const override;
  void endLevel(bool won) override;
  bool keepsJoystickImages() const override { return isFreeMode; }
};

}  // namespace vont
