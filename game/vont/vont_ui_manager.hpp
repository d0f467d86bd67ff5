#pragma once
// The panels of a Vont gameplay scene, on the mission UI core: Vont's panel
// indices and keys, the win with its reward (mission points or free-roam points),
// the lose panel, the restart into the mission or free-roam scene, and the muting
// of the scene's sounds around pauses and vehicle changes, by vehicle kind.
// Sits on the manager's scene object.

#include <string>

#include "game/common/mission/mission_ui.hpp"

namespace vont {

class Vont_UIManager : public common::MissionUI {
 public:
  ObjectRef tarv_controlCanvas;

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

 protected:
  void onPausing() override;
  void onResuming() override;
  void pastLastLevel() override;

 private:
  // Mutes (or unmutes) the scene's sounds and the active vehicle's.
  void setSceneSounds(bool mute);
};

}  // namespace vont
