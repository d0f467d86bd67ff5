#pragma once
// The free-roam UI manager: one per free-roam scene, reached through `instance`.
// It runs the pause dialog, the scene changes out of free roam behind the
// loading panel, and the end of the run: the won or lost dialog with the points
// earned, booked into "Reward" once. It owns the time scale while free roam
// runs: 1 on creation and before every scene change, 0 while paused and after
// the end.

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace vont {

class UIManager : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static inline engine::Ref<UIManager> instance;

  // The level index at which the won end hides the next button.
  static constexpr int kLastLevel = 14;

  std::vector<ObjectRef> Controls;
  ObjectRef PauseDialouge;
  ObjectRef LoadingDialouge;
  ObjectRef WinDialouge, LoseDialouge;
  ObjectRef Next;
  bool gameOverOnce = true;
  engine::SoundClipRef winAud, loseAud;
  std::vector<engine::Ref<engine::AudioSource>> stopAudios;
  engine::Ref<engine::Text> rewardText, rewardTextLost;
  engine::AsyncHandle asyncLevelLoad;

  void onCreate() override;

  void Pause();
  void Resume();
  void Restart();
  void Menu();
  void NextLevel();
  void DisableAllControls();
  void UnlockLevel();
  void StopAllAudio();
  void ResumeAllAudio();

  // The end of the run after `delayTime` scaled seconds: result "won" or "lost".
  engine::Routine GameOverUI(std::string result, float delayTime);
  void startGameOver(const std::string& result, float delayTime);
  engine::Routine Loading(std::string sceneName);

  // The points of this run have gone into "Reward".
  bool rewardBooked() const { return rewardBooked_; }

 private:
  void leaveFor(std::string sceneName);
  // Books the run's points once: the end dialog, or leaving before it opened.
  void bookRunPoints(int points);

  bool rewardBooked_ = false;
};

}  // namespace vont
