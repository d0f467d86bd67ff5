#pragma once
// The panels of a Vont gameplay scene, on the mission UI core: Vont's panel
// indices and keys, the win with its reward (mission points or free-roam points),
// the lose panel, the restart into the mission or free-roam scene, and the muting
// of the scene's sounds around pauses and vehicle changes, by vehicle kind.
// Sits on the manager's scene object.

#include <string>

#include "game/common/mission/mission_ui.hpp"

namespace vont {

class Vont_GameManager;

class Vont_UIManager : public common::MissionUI {
 public:
  ObjectRef tarv_controlCanvas;
  // The lose panel's line under its title: why the mission failed.
  engine::Ref<engine::Text> loseReasonText;

  Vont_UIManager();

  void onFirstFrame() override;

  void CloseMissionDialog();
  void OnRestart();
  void GotoHome();
  void GameOver(bool status);
  void StopAllAudios() override;
  void ResumeAllAudios() override;
  void StopOtherVehiclesSounds() override;
  void MuteActiveVehicleSFX();
  void UnMuteActiveVehicleSFX();
  void ActivateShipControls();

  // What the lose panel says: out of time, destroyed, or crashed (a plane
  // brought down, the only other way a mission is lost).
  static std::string loseReason(const Vont_GameManager* manager);

 protected:
  void onPausing() override;
  void onResuming() override;
  void pastLastLevel() override;

 private:
  // Mutes (or unmutes) the scene's sounds and the active vehicle's.
  void setSceneSounds(bool mute);
};

}  // namespace vont
