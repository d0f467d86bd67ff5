#pragma once
// The in-level UI core of the mission games, on the manager's scene object: the
// story and instruction boxes typed letter by letter, pause and resume of the
// time scale, leaving the level behind a loading panel, the next level, and the
// pieces of a level's end (stopping the level, the win and lose panels, the
// unlock of the next level and the flush after the last write). Each game's UI
// manager derives from it, names its panel indices and preference keys, and
// composes its own GameOver from these pieces.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/text.hpp"
#include "game/common/member_of.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

class MissionManager;

class MissionUI : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  std::vector<ObjectRef> UIScreens;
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

  static constexpr float kTypingStep = 0.04f;  // seconds between letters

  void onCreate() override;
  void onFirstFrame() override;

  void DeActiveAllScreens();
  void SetShootUp();
  void ShowStory();
  void showInstructions();
  // A tap on CONTINUE while the story is still typing shows the whole text;
  // the next tap closes the box.
  void CloseStoryBox();
  // Shows the rest of the text being typed at once; false when nothing types.
  bool finishTyping();
  // True once after the player chose to play the level again (the next level
  // start takes it): the story was told already and is not told again.
  static bool takeRetry();
  engine::Routine Typer(std::string instruction, engine::Ref<engine::Text> textBox);
  void PlaySound();
  void OnPause();
  void OnResume();
  void NextLevel();
  engine::Routine Loading(std::string sceneName);
  virtual void UnlockLevel();

  virtual void StopAllAudios() = 0;
  virtual void ResumeAllAudios() = 0;
  virtual void StopOtherVehiclesSounds() = 0;

  template <class T>
  static void describe(engine::TypeBuilder<T>& type);

 protected:
  // Indices into UIScreens.
  struct Panels {
    size_t pause, win, lose, loading;
  };
  // The game's preference keys and scenes.
  struct Progress {
    launch::IntKey selectedLevel;  // the level index to play
    launch::IntKey unlockedLevels;  // the highest unlocked level index
    int lastLevel;                  // index of the game's last level
    std::string_view gameplayScene;
  };
  MissionUI(Panels panels, Progress progress) : panels_(panels), progress_(progress) {}

  const Panels& panels() const { return panels_; }
  const Progress& progress() const { return progress_; }
  MissionManager* mission() const;

  void showScreen(size_t index, bool shown);
  engine::SceneObject* pausePanel() const;
  // Listener at full volume, time scale 1, a click, every panel hidden, then the
  // scene loads behind the loading panel.
  void leaveFor(std::string_view sceneName);
  void startLoading(std::string sceneName);

  // The first steps of every level end: sounds stopped, the timer stopped, the
  // manager's gameOver set.
  void stopLevel();
  // The win or lose jingle on myAudio and its panel.
  void showEndPanel(bool won);
  // The unlock and then the flush, after the game has written its rewards: a
  // kill at any moment after this keeps the whole win.
  void keepProgress();
  // An interstitial advert, on phones only.
  static void showInterstitialOnPhones(int placement);
  static void progression(const std::string& text);

  // What the pause adds to the shared steps: before muting, and on resuming.
  virtual void onPausing() {}
  virtual void onResuming() {}
  // NextLevel past the last level.
  virtual void pastLastLevel() {}
  // How many levels NextLevel may step through.
  virtual int levelCount() const { return totalLevels; }

 private:
  void startTyping(const std::string& text, engine::Ref<engine::Text> box);

  static bool retrying_;
  engine::Ref<engine::RoutineState> typer_;
  engine::Ref<engine::Text> typingBox_;  // set while a text types into it
  std::string typedText_;                // what the box shows once the typing ends
  Panels panels_;
  Progress progress_;
};

template <class T>
void MissionUI::describe(engine::TypeBuilder<T>& type) {
  using U = MissionUI;
  type.field("UIScreens", memberOf<T>(&U::UIScreens))
      .field("myAudio", memberOf<T>(&U::myAudio))
      .field("stopAudios", memberOf<T>(&U::stopAudios))
      .field("gameWinAudio", memberOf<T>(&U::gameWinAudio))
      .field("gameLoseAudio", memberOf<T>(&U::gameLoseAudio))
      .field("nextLevelBtn", memberOf<T>(&U::nextLevelBtn))
      .field("StartingStory", memberOf<T>(&U::StartingStory))
      .field("instructionBox", memberOf<T>(&U::instructionBox))
      .field("textbox", memberOf<T>(&U::textbox))
      .field("StoryText", memberOf<T>(&U::StoryText))
      .field("rewardTxt", memberOf<T>(&U::rewardTxt))
      .field("totalLevels", memberOf<T>(&U::totalLevels));
  type.method("DeActiveAllScreens", memberOf<T>(&U::DeActiveAllScreens))
      .method("SetShootUp", memberOf<T>(&U::SetShootUp))
      .method("ShowStory", memberOf<T>(&U::ShowStory))
      .method("showInstructions", memberOf<T>(&U::showInstructions))
      .method("CloseStoryBox", memberOf<T>(&U::CloseStoryBox))
      .method("PlaySound", memberOf<T>(&U::PlaySound))
      .method("OnPause", memberOf<T>(&U::OnPause))
      .method("OnResume", memberOf<T>(&U::OnResume))
      .method("NextLevel", memberOf<T>(&U::NextLevel))
      .method("UnlockLevel", memberOf<T>(&U::UnlockLevel))
      .method("StopAllAudios", memberOf<T>(&U::StopAllAudios))
      .method("ResumeAllAudios", memberOf<T>(&U::ResumeAllAudios))
      .method("StopOtherVehiclesSounds", memberOf<T>(&U::StopOtherVehiclesSounds));
}

}  // namespace common
