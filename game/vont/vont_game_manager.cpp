#include "game/vont/vont_game_manager.hpp"

#include "engine/data/registry.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "game/vont/vont_ui_manager.hpp"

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
      .method("Cancel", &Vont_GameManager::Cancel)
      .method("EnableFreeModePlayer", &Vont_GameManager::EnableFreeModePlayer);
}

Vont_GameManager::Vont_GameManager() = default;

void Vont_GameManager::onCreate() { instance = this; }
void Vont_GameManager::onFirstFrame() {}
void Vont_GameManager::ActivateLevel() {}
void Vont_GameManager::ActivatePlayer() {}
void Vont_GameManager::DelayCharacterAppear() {}
void Vont_GameManager::enableplaneCam() {}
void Vont_GameManager::updateObjective() {}
void Vont_GameManager::WaitUpdateSubObj() {}
void Vont_GameManager::updateSubObj() {}
void Vont_GameManager::StartTimerNow() {}
void Vont_GameManager::GameWinDelay() {}
void Vont_GameManager::GameLoseDelay() {}
void Vont_GameManager::ReducePlayerHealth(float) {}
void Vont_GameManager::PLayPoliceSiren() {}
void Vont_GameManager::OnSiren() {}
void Vont_GameManager::OffSiren() {}
void Vont_GameManager::DisableSiren() {}
void Vont_GameManager::ChangeMapTarget() {}
void Vont_GameManager::DisAbleAllPlayers() {}
void Vont_GameManager::EnableCam(std::string) {}
void Vont_GameManager::DisableAllCamera() {}
void Vont_GameManager::updateTarvCam() {}
void Vont_GameManager::updateBikeCam() {}
void Vont_GameManager::setControllers() {}
void Vont_GameManager::deActiveControllers() {}
void Vont_GameManager::DisablePlayerControls() {}
void Vont_GameManager::ActivateRamp(int) {}
void Vont_GameManager::updateVehicle() {}
void Vont_GameManager::ReverseTransform(int) {}
void Vont_GameManager::StopTransformation() {}
void Vont_GameManager::freeRoamCreate() {}
void Vont_GameManager::freeRoamFirstFrame() {}
void Vont_GameManager::Cancel() {}
void Vont_GameManager::EnableFreeModePlayer(int) {}
engine::SceneObject* Vont_GameManager::vehicleFor(int) const { return nullptr; }

}  // namespace vont
