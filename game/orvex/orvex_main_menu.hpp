#pragma once
// The Orvex main menu scene: it does not wait for input but goes straight on to
// the level selection behind its loading panel, and offers the store links.

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace orvex {

class Orvex_MainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> LoadingDailog;
  engine::SoundClipRef startBtnSound;
  engine::AsyncHandle asyncLevelLoad;
  engine::Ref<engine::AudioSource> myAudio;
  std::string moreGamesUrl;  // the maker's page on the app store
  std::string rateUsUrl;     // the app's own store page

  void onFirstFrame() override;

  void PlayButton();
  void PlayButtonSound();
  void MoreGamesButton();
  void RateUsButton();

 private:
  engine::Routine Loading(std::string LevelName);
};

}  // namespace orvex
