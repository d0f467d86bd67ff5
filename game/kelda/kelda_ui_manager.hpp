#pragma once
// The panels of the "Kelda_GamePlay" scene, on the mission UI core: the story
// and instruction boxes, the pause panel with its sounds, the game-over routine
// (win or lose panel 0.2 s after the level's end, the star value, the unlock,
// analytics and adverts), restart, home and next level behind the loading
// panel, and the ship's throttle slider. Sits on the manager's scene object.

#include <vector>

#include "engine/core/routine.hpp"
#include "engine/ui/slider.hpp"
#include "game/common/mission/mission_ui.hpp"

namespace kelda {

class Kelda_UIManager : public common::MissionUI {
 public:
  engine::Ref<engine::Slider> shipAccelSlider;
  float shipfrwdValue = 0;  // the throttle, read by the ship
  // The win panel's star images: the first as many as the win earns (the
  // menu's rating of the stored star value) show, the others hide.
  std::vector<ObjectRef> winStars;

  Kelda_UIManager();

  void CloseMissionDialog();
  void OnRestart();
  void GotoHome();
  // The game-over routine: the level stops at once, its panel shows `delay`
  // seconds later. Runs once per level.
  engine::Routine GameOver(bool status, float delay);
  void StopAllAudios() override;
  void ResumeAllAudios() override;
  void StopOtherVehiclesSounds() override;
  void MuteActiveVehicleSFX();
  void UnMuteActiveVehicleSFX();
  void ShipForwardMove();
  // The last level shows the reward line instead of the next-level button and
  // unlocks nothing.
  void UnlockLevel() override;

  // The star value stored at a win: the fraction of the level's time left (0
  // for a level without a time limit).
  static float starValue(float timeLeft, float levelTime);

 protected:
  void onPausing() override;
  void onResuming() override;
  int levelCount() const override;

 private:
  // Mutes (or unmutes) the level's sounds and the active vehicle's.
  void setLevelSounds(bool mute);

  void showWinStars(float starValue);

  bool timerRanAtPause_ = false;
};

}  // namespace kelda
