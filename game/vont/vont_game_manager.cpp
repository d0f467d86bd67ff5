#include "game/vont/vont_game_manager.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/services/analytics.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_forms.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace vont {

ENGINE_REGISTER(Vont_GameManager, engine::Behaviour, "Vont_GameManager") {
  type.field("isFreeMode", &Vont_GameManager::isFreeMode)
      .field("levels", &Vont_GameManager::levels)
      .field("activeLevel", &Vont_GameManager::activeLevel)
      .field("levelStats", &Vont_GameManager::levelStats)
      .field("objectives", &Vont_GameManager::objectives)
      .field("objVehicle", &Vont_GameManager::objVehicle)
      .field("activeObjective", &Vont_GameManager::activeObjective)
      .field("activePlayer", &Vont_GameManager::activePlayer)
      .field("objCount", &Vont_GameManager::objCount)
      .field("objLength", &Vont_GameManager::objLength)
      .field("levelno", &Vont_GameManager::levelno)
      .field("levelForGA", &Vont_GameManager::levelForGA)
      .field("updateOnce", &Vont_GameManager::updateOnce)
      .field("gameOver", &Vont_GameManager::gameOver)
      .field("TargetTime", &Vont_GameManager::TargetTime)
      .field("TimerScript", &Vont_GameManager::TimerScript)
      .field("uiMan", &Vont_GameManager::uiMan)
      .field("carAudio", &Vont_GameManager::carAudio)
      .field("parkCount", &Vont_GameManager::parkCount)
      .field("transformedOnce", &Vont_GameManager::transformedOnce)
      .field("dummyTruck", &Vont_GameManager::dummyTruck)
      .field("controllers", &Vont_GameManager::controllers)
      .field("robotJoystick", &Vont_GameManager::robotJoystick)
      .field("planeJoystick", &Vont_GameManager::planeJoystick)
      .field("tarv_cam", &Vont_GameManager::tarv_cam)
      .field("char_cam", &Vont_GameManager::char_cam)
      .field("bike_cam", &Vont_GameManager::bike_cam)
      .field("plane_cam", &Vont_GameManager::plane_cam)
      .field("carToRobBtn", &Vont_GameManager::carToRobBtn)
      .field("bikeToRobBtn", &Vont_GameManager::bikeToRobBtn)
      .field("robToCarBtn", &Vont_GameManager::robToCarBtn)
      .field("robToBikeBtn", &Vont_GameManager::robToBikeBtn)
      .field("transformations", &Vont_GameManager::transformations)
      .field("tempTrans", &Vont_GameManager::tempTrans)
      .field("miniMap", &Vont_GameManager::miniMap)
      .field("txt_Level", &Vont_GameManager::txt_Level)
      .field("pnl_txt_Level", &Vont_GameManager::pnl_txt_Level)
      .field("policeSiren", &Vont_GameManager::policeSiren)
      .field("pnl_SirenButtons", &Vont_GameManager::pnl_SirenButtons)
      .field("playerHealth", &Vont_GameManager::playerHealth)
      .field("HealthSlider", &Vont_GameManager::HealthSlider)
      .field("deadOnce", &Vont_GameManager::deadOnce)
      .field("blast", &Vont_GameManager::blast)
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
  type.method("ActivateLevel", &Vont_GameManager::ActivateLevel)
      .method("ActivatePlayer", &Vont_GameManager::ActivatePlayer)
      .method("DelayCharacterAppear", &Vont_GameManager::DelayCharacterAppear)
      .method("enableplaneCam", &Vont_GameManager::enableplaneCam)
      .method("updateObjective", &Vont_GameManager::updateObjective)
      .method("WaitUpdateSubObj", &Vont_GameManager::WaitUpdateSubObj)
      .method("updateSubObj", &Vont_GameManager::updateSubObj)
      .method("StartTimerNow", &Vont_GameManager::StartTimerNow)
      .method("GameWinDelay", &Vont_GameManager::GameWinDelay)
      .method("GameLoseDelay", &Vont_GameManager::GameLoseDelay)
      .method("ReducePlayerHealth", &Vont_GameManager::ReducePlayerHealth)
      .method("PLayPoliceSiren", &Vont_GameManager::PLayPoliceSiren)
      .method("OnSiren", &Vont_GameManager::OnSiren)
      .method("OffSiren", &Vont_GameManager::OffSiren)
      .method("DisableSiren", &Vont_GameManager::DisableSiren)
      .method("ChangeMapTarget", &Vont_GameManager::ChangeMapTarget)
      .method("DisAbleAllPlayers", &Vont_GameManager::DisAbleAllPlayers)
      .method("EnableCam", &Vont_GameManager::EnableCam)
      .method("DisableAllCamera", &Vont_GameManager::DisableAllCamera)
      .method("updateTarvCam", &Vont_GameManager::updateTarvCam)
      .method("updateBikeCam", &Vont_GameManager::updateBikeCam)
      .method("setControllers", &Vont_GameManager::setControllers)
      .method("deActiveControllers", &Vont_GameManager::deActiveControllers)
      .method("DisablePlayerControls", &Vont_GameManager::DisablePlayerControls)
      .method("ActivateRamp", &Vont_GameManager::ActivateRamp)
      .method("updateVehicle", &Vont_GameManager::updateVehicle)
      .method("ReverseTransform", &Vont_GameManager::ReverseTransform)
      .method("StopTransformation", &Vont_GameManager::StopTransformation)
      .method("GroundShootingMode", &Vont_GameManager::GroundShootingMode)
      .method("Cancel", &Vont_GameManager::Cancel)
      .method("EnableFreeModePlayer", &Vont_GameManager::EnableFreeModePlayer);
}

Vont_GameManager::Vont_GameManager() = default;

engine::SceneObject* Vont_GameManager::activePlayerObject() { return activePlayer.get(); }

void Vont_GameManager::onCreate() {
  instance = this;
  if (isFreeMode) freeRoamCreate();
}

void Vont_GameManager::onFirstFrame() {
  if (isFreeMode) {
    freeRoamFirstFrame();
    return;
  }
  TimerScript = object().get<Vont_LevelTimer>();
  uiMan = object().get<Vont_UIManager>();
  ActivateLevel();
  ActivatePlayer();
}

void Vont_GameManager::ActivateLevel() {
  levelno = launch::keys::OpenSelectedLevel.get(0);
  const int roots = levels ? static_cast<int>(levels->childCount()) : 0;
  if (levelno < 0 || levelno >= roots) {
    engine::log::error("Vont_GameManager: stored level " + std::to_string(levelno) + " has no level root (" +
                       std::to_string(roots) + " levels); playing the first level");
    levelno = 0;
  }
  if (txt_Level) txt_Level->text = "Level " + std::to_string(levelno + 1);
  setActive(pnl_txt_Level, true);

  activeLevel = levels ? levels->child(static_cast<size_t>(levelno)) : nullptr;
  setActive(activeLevel, true);
  levelStats = activeLevel ? activeLevel->get<Vont_LevelStats>() : nullptr;
  if (!levelStats) {
    engine::log::error("Vont_GameManager: level " + std::to_string(levelno + 1) + " has no Vont_LevelStats");
    objectives.clear();
  } else {
    objectives = levelStats->objectives;
  }
  activeObjective = objectiveAt(objCount);
  setActive(activeObjective, true);
  objLength = static_cast<int>(objectives.size());
  carAudio = false;

  if (uiMan) {
    if (levelno != 0)
      uiMan->showInstructions();
    else
      uiMan->ShowStory();
  }
  if (levelStats) TargetTime = levelStats->levelTime;
  if (uiMan) uiMan->StopOtherVehiclesSounds();

  levelForGA = levelno + 1;
  engine::analytics::progressionEvent(engine::analytics::Status::start,
                                      "Vont_Level " + std::to_string(levelForGA) + " Started");
}

void Vont_GameManager::ActivatePlayer() {
  if (levelStats) objVehicle = levelStats->objVehicles;
  activePlayer = vehicleFor(objCount);
  setActive(activePlayer, true);

  dummyTruck = childAt(activeLevel, {0, 0});
  if (levelStats && levelStats->loadVehicle) setActive(dummyTruck, true);

  engine::SceneObject* p = activePlayer;
  if (isCar(p)) {
    EnableCam("car");
    p->get<kits::CarController>()->controlEnabled = true;
    setActive(childAt(p, {1, 0}), true);
    ActivateRamp(0);
  } else if (isRobot(p)) {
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
    invoke("enableplaneCam", 1.0f);
  }
  setControllers();
  ChangeMapTarget();
}

void Vont_GameManager::DelayCharacterAppear() {
  activePlayer = vehicleFor(objCount);
  setActive(activePlayer, true);
}

void Vont_GameManager::enableplaneCam() { EnableCam("plane"); }

void Vont_GameManager::updateObjective() {
  if (!updateOnce) return;
  updateOnce = false;
  objCount += 1;
  const bool switchVehicles = levelStats && levelStats->updateVehicle;
  if (switchVehicles) DisablePlayerControls();

  if (engine::SceneObject* finished = objectiveAt(objCount - 1)) {
    if (auto* marker = finished->get<kits::MinimapMarker>()) marker->hide();
    finished->setActive(false);
  }
  if (objCount >= objLength) {
    deActiveControllers();
    GameWinDelay();
    return;
  }
  activeObjective = objectiveAt(objCount);
  setActive(activeObjective, true);
  if (switchVehicles) {
    updateVehicle();
    setControllers();
  }
}

void Vont_GameManager::WaitUpdateSubObj() { invoke("updateSubObj", 1.0f); }

void Vont_GameManager::updateSubObj() {
  if (activeObjective && activeObjective->childCount() > 0) {
    activeObjective->child(0)->setActive(true);
    return;
  }
  updateOnce = true;
  deActiveControllers();
  updateObjective();
}

void Vont_GameManager::StartTimerNow() {
  if (TimerScript) TimerScript->StartTimer(TargetTime);
  if (uiMan) uiMan->ResumeAllAudios();
  carAudio = true;
}

void Vont_GameManager::GameWinDelay() {
  if (uiMan) uiMan->GameOver(true);
}

void Vont_GameManager::GameLoseDelay() {
  if (uiMan) uiMan->GameOver(false);
}

void Vont_GameManager::ReducePlayerHealth(float damage) {
  playerHealth -= damage;
  if (HealthSlider) HealthSlider->SetValue(playerHealth);
  if (playerHealth > 0 || !deadOnce) return;
  deadOnce = false;
  gameOver = true;
  engine::SceneObject* p = activePlayer;
  if (p && p->get<Vont_PlayerController>()) {
    if (auto* animator = findOn<engine::Animator>(p)) animator->setTrigger("Dead");
  } else if (p && blast) {
    if (engine::SceneObject* copy = world().instantiate(blast.root(), p->position(), p->rotation()))
      world().destroy(*copy, 2.0f);
  }
  invoke("GameLoseDelay", 3.0f);
}

void Vont_GameManager::PLayPoliceSiren() { OnSiren(); }

void Vont_GameManager::OnSiren() { enableIf(policeSiren.get(), true); }

void Vont_GameManager::OffSiren() { enableIf(policeSiren.get(), false); }

void Vont_GameManager::DisableSiren() {
  if (policeSiren) policeSiren->object().setActive(false);
  setActive(pnl_SirenButtons, false);
}

void Vont_GameManager::ChangeMapTarget() {
  if (miniMap) miniMap->setTarget(activePlayer);
}

void Vont_GameManager::DisAbleAllPlayers() {
  for (auto& v : objVehicle) setActive(v, false);
  enableIf(object().get<engine::AudioSource>(), false);
}

engine::SceneObject* Vont_GameManager::objectiveAt(int k) const {
  if (k < 0 || k >= static_cast<int>(objectives.size())) {
    if (k == 0) engine::log::error("Vont_GameManager: level " + std::to_string(levelno + 1) + " has no objective");
    return nullptr;
  }
  return objectives[static_cast<size_t>(k)];
}

engine::SceneObject* Vont_GameManager::vehicleFor(int k) const {
  if (k < 0 || k >= static_cast<int>(objVehicle.size())) {
    engine::log::error("Vont_GameManager: level " + std::to_string(levelno + 1) + " has no vehicle for objective " +
                       std::to_string(k) + " (objVehicles holds " + std::to_string(objVehicle.size()) + ")");
    return nullptr;
  }
  return objVehicle[static_cast<size_t>(k)];
}

}  // namespace vont
