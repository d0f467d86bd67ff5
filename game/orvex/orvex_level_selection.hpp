#pragma once
// The Orvex level selection: one button per level, interactable up to the
// highest unlocked level; a tap stores the level and loads the gameplay scene
// behind the loading panel, held back until the load is nine-tenths done and
// then let go once.

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace orvex {

class Orvex_LevelSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> levels;  // child i is the button of level i+1
  engine::Ref<engine::SceneObject> LoadingDailog;
  engine::AsyncHandle asyncLevelLoad;
  int unlockLevels = 0;
  engine::Ref<engine::AudioSource> myAudio;
  bool callOnce = true;  // the held-back scene has not been let go yet
  std::string levelName;  // kept for scenes; read by nothing

  void onFirstFrame() override;
  void onFrame() override;

  void SelectLevel(int levelNumb);
  void BackButton();
  void PlayButtonSound();

 private:
  void HideNavtiveAdd();
  // Starts the held-back load; false (and nothing done) while one is under way.
  bool leaveFor(std::string_view scene);
  engine::Routine Loading(std::string LevelName);
};

}  // namespace orvex
