#include "game/vont/free_mode_manager.hpp"

namespace vont {

void FreeModeManager::onCreate() {
  if (!instance) instance = this;
}
void FreeModeManager::onFirstFrame() {}
void FreeModeManager::onFrame() {}
void FreeModeManager::onDeactivate() {}
void FreeModeManager::onDestroy() {}
void FreeModeManager::ReducePlayerHealth(float damage) {
  playerHealth -= damage;
  UpdateHealth();
}
void FreeModeManager::showCarMissionCount() {}
void FreeModeManager::MissionComplete() {}
void FreeModeManager::ScoreText(int score) { totalScore += score; }
void FreeModeManager::UpdateHealth() {}
void FreeModeManager::EnableMissionPanel() {}
void FreeModeManager::AcceptMission() {}
void FreeModeManager::DeclineMission() {}
void FreeModeManager::DisableMission() {}
void FreeModeManager::EnableCoinMissionPanel() {}
void FreeModeManager::AcceptCoinMission() {}
void FreeModeManager::RejectCoinMission() {}
void FreeModeManager::MissionCoinComplete() {}
void FreeModeManager::OkButtonCoinMission() {}
engine::SceneObject* FreeModeManager::coinMission(int index) const {
  return index >= 0 && static_cast<size_t>(index) < coinsMissions.size() ? coinsMissions[index].get() : nullptr;
}
void FreeModeManager::StartTimer(float) {}
void FreeModeManager::StartTimerCoins(float) {}
void FreeModeManager::MissionFailed() {}
void FreeModeManager::MissionFailedClickClose() {}
void FreeModeManager::DisableMissionsParticles() {}
void FreeModeManager::EnableMissionsParticles() {}
void FreeModeManager::ShowRewardedVideo() {}
void FreeModeManager::rewardVideoComplete() {}
void FreeModeManager::DisableRewarded() {}
void FreeModeManager::HealthText() {}
void FreeModeManager::DisableHealth() {}
void FreeModeManager::DisableScoreText() {}
void FreeModeManager::CivilianText() {}
void FreeModeManager::CivilianTextDisable() {}
void FreeModeManager::updateEnemyScore() {}
void FreeModeManager::PlayCheckPointSound() {}
void FreeModeManager::EnableGuns(engine::SceneObject*) {}
void FreeModeManager::DisableGuns() {}
void FreeModeManager::EnableNOS() {}
void FreeModeManager::DisableNOS() {}
void FreeModeManager::PLayPoliceSiren() {}
void FreeModeManager::OnSiren() {}
void FreeModeManager::OffSiren() {}
void FreeModeManager::TransformCurrentPlayer(int) {}
void FreeModeManager::adoptForm(engine::SceneObject*, engine::SceneObject*, engine::SceneObject*) {}
void FreeModeManager::EndRun(bool) {}
void FreeModeManager::setMissionIcons(bool) {}
void FreeModeManager::setCounters(const std::string&, const std::string&) {}
void FreeModeManager::showTimerPanel(bool) {}
void FreeModeManager::showCounterPanel(bool) {}

}  // namespace vont
