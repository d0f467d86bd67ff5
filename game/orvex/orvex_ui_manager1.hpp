#pragma once
// The Orvex in-level UI, on the manager's scene object: the story, pause, win,
// lose and loading dialogs, the coin balance and the fuel-upgrade shop, the
// adverts and analytics at the end of a level, and the scene changes out of it.
// Coins come from a won level (100) and from a watched video (100); each fuel
// upgrade costs 500, at most three.

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace orvex {

class Orvex_UIManager1 : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static constexpr int kUpgradePrice = 500;
  static constexpr int kCoinsPerWin = 100;
  static constexpr int kCoinsPerVideo = 100;
  static constexpr int kRewardedPlacement = 5;

  ObjectRef LoadingDailog, pauseDailog, gameLoseDailog, gameWinDailog, storyDailog;
  ObjectRef nextBtn;
  engine::SoundClipRef gameWin, gameLose;
  std::vector<engine::Ref<engine::AudioSource>> stopAudios;
  engine::Ref<engine::Text> coinsText;
  std::vector<ObjectRef> fuelLevels;  // one gauge mark per bought fuel level
  engine::SoundClipRef buyUpgrade, notEnoughMoney;
  ObjectRef fuelUpgradeBtn;
  ObjectRef rewardedBtn;
  engine::AsyncHandle asyncLevelLoad;
  engine::Ref<engine::AudioSource> myAudio;

  void onFirstFrame() override;
  void onDestroy() override;

  void GameOverUI(int status);
  void UnlockNextLevel();
  void SetFuelLevels();
  void fuelUpgrade();
  void WinDelay();
  void LoseDelay();
  void ShowRewardedVideoForCoins();
  void RewardedVideoCallBackForCoins();

  // Closes the story; the mission dialog held back behind it shows now.
  void StoryOK();
  // Level 1's story is still to be read: it comes before the mission dialog.
  bool storyFirst() const;
  void PauseGame();
  void ResumeGame();
  void RestartGame();
  void MainMenu();
  void NextLevel();
  void PlayButtonSound();

  // Gives the pointer back to the look controller unless a dialog, the
  // manager's mission dialog included, still shows.
  void captureCursorUnlessDialog();

 private:
  void showCoins();
  void playOnce(const engine::SoundClipRef& clip);
  void enableLevelSounds(bool on);
  void leaveFor(std::string sceneName);
  engine::Routine Loading(std::string LevelName);

  int videoSubscription_ = 0;  // 0: not subscribed
  bool storyClosed_ = false;
};

}  // namespace orvex
