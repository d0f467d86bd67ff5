/*
 * Starts a level and ends it for both kinds of scene. In a mission, the first frame finds the
 * timer and UI, activates the selected level, then puts the player into its first vehicle with
 * matching camera and controls. In free roam, creation and first frame branch off to the free-roam
 * steps and no level is activated. The mission core reads the stats, timer and UI through the
 * three getters here, so those fields must be filled before the core's steps need them.
 */
#include "game/vont/vont_game_manager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace vont {

using namespace common;

ENGINE_REGISTER(Vont_GameManager, engine::Behaviour, "Vont_GameManager") {
  // The core's fields and methods are described first; those below are added to the same type.
  MissionManager::describe(type);
  type.field("isFreeMode", &Vont_GameManager::isFreeMode)
      .field("levelStats", &Vont_GameManager::levelStats)
      .field("TimerScript", &Vont_GameManager::TimerScript)
      .field("uiMan", &Vont_GameManager::uiMan)
      .field("tarv_cam", &Vont_GameManager::tarv_cam)
      .field("char_cam", &Vont_GameManager::char_cam)
      .field("bike_cam", &Vont_GameManager::bike_cam)
      .field("plane_cam", &Vont_GameManager::plane_cam)
      .field("carToRobBtn", &Vont_GameManager::carToRobBtn)
      .field("bikeToRobBtn", &Vont_GameManager::bikeToRobBtn)
      .field("robToCarBtn", &Vont_GameManager::robToCarBtn)
      .field("robToBikeBtn", &Vont_GameManager::robToBikeBtn)
      .field("txt_Level", &Vont_GameManager::txt_Level)
      .field("pnl_txt_Level", &Vont_GameManager::pnl_txt_Level)
      .field("pnl_SirenButtons", &Vont_GameManager::pnl_SirenButtons)
      .field("player", &Vont_GameManager::player)
      .field("spawnPoints", &Vont_GameManager::spawnPoints)
      .field("freeModePlayers", &Vont_GameManager::freeModePlayers)
      .field("freeModeCameras", &Vont_GameManager::freeModeCameras)
      .field("freeModeCanvas", &Vont_GameManager::freeModeCanvas)
      .field("gunPartcile", &Vont_GameManager::gunPartcile)
      .field("enemySpawnPoints", &Vont_GameManager::enemySpawnPoints)
      .field("enemies", &Vont_GameManager::enemies)
      .field("spawnEnemy", &Vont_GameManager::spawnEnemy)
      .field("maxEnemies", &Vont_GameManager::maxEnemies)
      .field("spawnedEnemies", &Vont_GameManager::spawnedEnemies)
      .field("pointsEarned", &Vont_GameManager::pointsEarned)
      .field("pointEarnedText", &Vont_GameManager::pointEarnedText)
      .field("pointsEarnedEffect", &Vont_GameManager::pointsEarnedEffect)
      .field("Guns", &Vont_GameManager::Guns)
      .field("gunBtns", &Vont_GameManager::gunBtns)
      .field("NOSBtn", &Vont_GameManager::NOSBtn);
  // Timed calls such as invoke("enableplaneCam") name their method by string, so renaming a method
  // means changing its string here and at those calls together.
  type.method("ActivateLevel", &Vont_GameManager::ActivateLevel)
      .method("ActivatePlayer", &Vont_GameManager::ActivatePlayer)
      .method("enableplaneCam", &Vont_GameManager::enableplaneCam)
      .method("WaitUpdateSubObj", memberOf<Vont_GameManager>(&MissionManager::WaitUpdateSubObj))
      .method("updateSubObj", memberOf<Vont_GameManager>(&MissionManager::updateSubObj))
      .method("DisableSiren", &Vont_GameManager::DisableSiren)
      .method("EnableCam", &Vont_GameManager::EnableCam)
      .method("DisableAllCamera", &Vont_GameManager::DisableAllCamera)
      .method("updateTarvCam", &Vont_GameManager::updateTarvCam)
      .method("updateBikeCam", &Vont_GameManager::updateBikeCam)
      .method("setControllers", &Vont_GameManager::setControllers)
      .method("ActivateRamp", &Vont_GameManager::ActivateRamp)
      .method("ReverseTransform", &Vont_GameManager::ReverseTransform)
      .method("StopTransformation", &Vont_GameManager::StopTransformation)
      .method("GroundShootingMode", &Vont_GameManager::GroundShootingMode)
      .method("Cancel", &Vont_GameManager::Cancel)
      .method("EnableFreeModePlayer", &Vont_GameManager::EnableFreeModePlayer)
      .method("ActiveEnemies", &Vont_GameManager::ActiveEnemies)
      .method("PointsEarned", &Vont_GameManager::PointsEarned)
      .method("SetDoghnuts", &Vont_GameManager::SetDoghnuts)
      .method("DisableEffect", &Vont_GameManager::DisableEffect)
      .method("EnableGunTimer", &Vont_GameManager::EnableGunTimer)
      .method("EnableGuns", &Vont_GameManager::EnableGuns)
      .method("DisableGuns", &Vont_GameManager::DisableGuns)
      .method("DisbaleGunsRoutines", &Vont_GameManager::DisbaleGunsRoutines)
      .method("EnableNitrous", &Vont_GameManager::EnableNitrous)
      .method("EnableNOS", &Vont_GameManager::EnableNOS)
      .method("StopNOSRoutine", &Vont_GameManager::StopNOSRoutine)
      .method("DisableNOS", &Vont_GameManager::DisableNOS);
  // Validates the free-roam lists and returns the first problem found; an empty string means no
  // complaint. A mission scene passes at once, since these lists belong to free roam.
  type.check([](const Vont_GameManager& m) -> std::string {
    if (!m.isFreeMode) return "";
    // Indices 0 to 4 are start points, so 5 entries are still too few; with 6, index 5 is the one
    // pickup point.
    if (m.spawnPoints.size() <= 5)
      return "spawnPoints holds " + std::to_string(m.spawnPoints.size()) +
             "; free roam needs the 5 start points and at least one pickup point after them";
    if (m.gunPartcile.size() < 2) return "gunPartcile needs its 2 pickup templates";
    if (m.enemySpawnPoints.empty()) return "enemySpawnPoints is empty";
    if (m.enemies.empty()) return "enemies is empty";
    return "";
  });
}

Vont_GameManager::Vont_GameManager() = default;

MissionLevelStats* Vont_GameManager::missionStats() const { return levelStats.get(); }
MissionLevelTimer* Vont_GameManager::missionTimer() const { return TimerScript.get(); }
MissionUI* Vont_GameManager::missionUI() const { return uiMan.get(); }

void Vont_GameManager::onCreate() {
  // The core sets itself up before the free-roam start, which already uses inherited members such
  // as activePlayer and TargetTime.
  MissionManager::onCreate();
  instance = this;
  if (isFreeMode) freeRoamCreate();
}

void Vont_GameManager::onFirstFrame() {
  if (isFreeMode) {
    freeRoamFirstFrame();
    return;
  }
  // Both are looked up on the manager's own object before the level starts, because the core
  // reaches them through missionTimer and missionUI.
  TimerScript = object().get<Vont_LevelTimer>();
  uiMan = object().get<Vont_UIManager>();
  // The level goes first: it fills levelStats, which the core reads through missionStats, and the
  // vehicle is taken afterwards.
  ActivateLevel();
  ActivatePlayer();
}

void Vont_GameManager::ActivateLevel() {
  // With no saved choice the level index is 0, and the caption below shows it as "Level 1" because
  // it adds one.
  selectLevel(launch::keys::OpenSelectedLevel.get(0));
  if (txt_Level) txt_Level->text = "Level " + std::to_string(levelno + 1);
  setActive(pnl_txt_Level, true);
  // Becomes null when the level root's stats are not a Vont_LevelStats. It is assigned before the
  // first objective is activated so that missionStats already returns this level's stats.
  levelStats = dynamic_cast<Vont_LevelStats*>(activateLevelRoot());
  activateFirstObjective();
  openBriefing("Vont_Level ");
}

void Vont_GameManager::ActivatePlayer() {
  // This must come first: activePlayer is read right after it, and the camera, controls and map
  // target all follow from that object.
  takeFirstVehicle();
  engine::SceneObject* p = activePlayer;
  if (isCar(p)) {
    EnableCam("car");
    p->get<kits::CarController>()->controlEnabled = true;
    // The same child is switched off again by DisablePlayerControls and on by updateVehicle, so
    // the index path has to match in all three places.
    setActive(childAt(p, {1, 0}), true);
    ActivateRamp(0);
  } else if (isRobot(p)) {
    // The robot's appearance is left to a call half a second later, while its camera is switched
    // on at once.
    invoke("DelayCharacterAppear", 0.5f);
    EnableCam("character");
  } else if (isBike(p)) {
    p->get<kits::BikeController>()->activeControl = true;
    setActive(childAt(p, {0, 3}), true);
    setActive(childAt(p, {0, 1, 0}), true);
    EnableCam("bike");
    ActivateRamp(1);
  } else if (isPlane(p)) {
    setActive(childAt(p, {1}), true);
    // The plane's camera comes a second later than its child object; enableplaneCam exists because
    // the timed call passes no argument and EnableCam needs one.
    invoke("enableplaneCam", 1.0f);
  }
  // Runs after the branches because it picks the control set from the same activePlayer.
  setControllers();
  ChangeMapTarget();
}

void Vont_GameManager::enableplaneCam() { EnableCam("plane"); }

void Vont_GameManager::DisableSiren() {
  if (policeSiren) policeSiren->object().setActive(false);
  setActive(pnl_SirenButtons, false);
}

// A robot counts as walking when it carries Vont's own player controller; isRobot looks for the
// kit's user control instead.
bool Vont_GameManager::playerIsWalkingRobot(const engine::SceneObject& p) const {
  return p.get<Vont_PlayerController>() != nullptr;
}

void Vont_GameManager::endLevel(bool won) {
  if (!isFreeMode) {
    // A mission just shows its result; the stopping steps below belong to free roam.
    if (uiMan) uiMan->GameOver(won);
    return;
  }
  // The run is over: the clock, the spawning and the shots stop here; the
  // free-roam manager shows the end (or, without one, this scene's UI does).
  if (TimerScript) TimerScript->stop = true;
  spawnEnemy = false;
  gameOver = true;
  // Stops the repeating spawn call. Clearing spawnEnemy would not be enough, since ActiveEnemies
  // works that flag out again on each run.
  Cancel();
  if (FreeModeManager* fm = FreeModeManager::instance) {
    // The scene's UI still gets SetShootUp before the free-roam manager takes over the ending.
    if (uiMan) uiMan->SetShootUp();
    fm->EndRun(won);
  } else if (uiMan) {
    uiMan->GameOver(won);
  }
}

}  // namespace vont
