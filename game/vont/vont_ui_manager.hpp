#pragma once
// The panels of a Vont gameplay scene: the story and instruction boxes typed in
// letter by letter, pause and resume, the win and lose panels with the reward,
// unlocking and adverts, the loading panel, and the muting of the scene's sounds
// around pauses and vehicle changes. Sits on the manager's scene object.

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

class Vont_LevelStats;

class Vont_UIManager : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // 0 gameplay, 1 pause, 2 win, 3 lose, 4 loading, 5 ship controls
  std::vector<ObjectRef> UIScreens;
  ObjectRef tarv_controlCanvas;
  engine::Ref<engine::AudioSource> myAudio;
  std::vector<engine::Ref<engine::AudioSource>> stopAudios;
  engine::SoundClipRef gameWinAudio;
  engine::SoundClipRef gameLoseAudio;
  ObjectRef nextLevelBtn;
  ObjectRef StartingStory;
  ObjectRef instructionBox;
  engine::Ref<engine::Text> textbox;
  engine::Ref<engine::Text> StoryText;
  engine::Ref<engine::Text> rewardTxt;
  int totalLevels = 15;
  engine::AsyncHandle loadScene;

  void onCreate() override;
  void onFirstFrame() override;

  void DeActiveAllScreens();
  void SetShootUp();
  void ShowStory();
  void showInstructions();
  void CloseStoryBox();
  void CloseMissionDialog();
  engine::Routine Typer(std::string instruction, engine::Ref<engine::Text> textBox);
  void PlaySound();
  void OnPause();
  void OnResume();
  void OnRestart();
  void GotoHome();
  void NextLevel();
  engine::Routine Loading(std::string sceneName);
  void GameOver(bool status);
  void UnlockLevel();
  void StopAllAudios();
  void ResumeAllAudios();
  void StopOtherVehiclesSounds();
  void MuteActiveVehicleSFX();
  void UnMuteActiveVehicleSFX();
  void ActivateShipControls();

 private:
  void showScreen(size_t index, bool shown);
  const Vont_LevelStats* levelStats() const;
  void startTyping(const std::string& text, engine::Ref<engine::Text> box);
  void startLoading(std::string sceneName);
  void leaveFor(std::string_view sceneName);
  // Mutes (or unmutes) the scene's sounds and the active vehicle's.
  void setSceneSounds(bool mute);
};

}  // namespace vont
