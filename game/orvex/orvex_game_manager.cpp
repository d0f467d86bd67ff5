#include "game/orvex/orvex_game_manager.hpp"

#include "engine/data/registry.hpp"

namespace orvex {

Orvex_GameManager::Orvex_GameManager() = default;

void Orvex_GameManager::onCreate() {
  MissionManager::onCreate();
  instance = this;
}
void Orvex_GameManager::onFirstFrame() {}
void Orvex_GameManager::onFrame() {}
void Orvex_GameManager::onDestroy() {}
void Orvex_GameManager::updateObjective() {}
void Orvex_GameManager::updateSubObjective() {}
void Orvex_GameManager::checkAfterWait() {}
void Orvex_GameManager::UpdateObjectiveAfterDelay() {}
void Orvex_GameManager::TransformRobot() {}
void Orvex_GameManager::TransformHappenToRobot() {}
void Orvex_GameManager::TransformHappenToCar() {}
void Orvex_GameManager::ChangeTarget(engine::SceneObject*) {}
void Orvex_GameManager::SetVehicles() {}
void Orvex_GameManager::ResetCam() {}
void Orvex_GameManager::ResetControles() {}
void Orvex_GameManager::IncreaseDrag() {}
void Orvex_GameManager::GameOver(int) {}
void Orvex_GameManager::WinDelay() {}
void Orvex_GameManager::LoseDelay() {}
void Orvex_GameManager::PlayRingSound() {}
void Orvex_GameManager::PlayBulletHitSound() {}
void Orvex_GameManager::ActiveMissionDailog() {}
void Orvex_GameManager::DeActiveMissionDailog() {}
float Orvex_GameManager::levelTimeFor(int fuelLevel) { return kBaseLevelTime + kTimePerFuelLevel * fuelLevel; }
common::MissionLevelStats* Orvex_GameManager::missionStats() const { return nullptr; }
common::MissionLevelTimer* Orvex_GameManager::missionTimer() const { return nullptr; }
void Orvex_GameManager::endLevel(bool) {}

}  // namespace orvex
