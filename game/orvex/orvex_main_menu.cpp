/*
 * Runs the menu as a pass-through: the first frame fetches the audio source, shows the loading
 * panel and starts loading the level selection. The buttons play the click sound and then open a
 * link. On mobile the menu also reports an analytics event and asks for an interstitial once the
 * load has been started.
 */
#include "game/orvex/orvex_main_menu.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/link_notice.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_MainMenu, engine::Behaviour, "Orvex_MainMenu") {
  using M = Orvex_MainMenu;
  type.field("LoadingDailog", &M::LoadingDailog)
      .field("startBtnSound", &M::startBtnSound)
      .field("myAudio", &M::myAudio)
      .field("moreGamesUrl", &M::moreGamesUrl)
      .field("rateUsUrl", &M::rateUsUrl);
  type.method("PlayButton", &M::PlayButton)
      .method("PlayButtonSound", &M::PlayButtonSound)
      .method("MoreGamesButton", &M::MoreGamesButton)
      .method("RateUsButton", &M::RateUsButton);
}

void Orvex_MainMenu::onFirstFrame() {
  // Fetched before PlayButton(), which plays the start sound through it; this replaces whatever
  // the registered field held.
  myAudio = object().get<engine::AudioSource>();
  PlayButton();
  if (engine::platform::isMobile()) {
    engine::analytics::progressionEvent(engine::analytics::Status::start, "Orvex_Main Menu");
    engine::ads::showInterstitial(0);
  }
}

void Orvex_MainMenu::PlayButton() {
  if (myAudio && startBtnSound) myAudio->playOneShot(startBtnSound);
  // The panel goes up before the load starts, so it covers the whole wait.
  common::setActive(LoadingDailog, true);
  startRoutine(Loading(std::string(launch::scenes::Orvex_LevelSelection)));
}

engine::Routine Orvex_MainMenu::Loading(std::string LevelName) {
  asyncLevelLoad = engine::SceneManager::of(world()).loadSceneAsync(LevelName);
  // Suspends this routine until the load is done, without blocking the frame.
  co_await asyncLevelLoad;
}

void Orvex_MainMenu::PlayButtonSound() {
  if (myAudio) myAudio->play();
}

void Orvex_MainMenu::MoreGamesButton() {
  PlayButtonSound();
  launch::openLink(world(), moreGamesUrl);
}

void Orvex_MainMenu::RateUsButton() {
  PlayButtonSound();
  launch::openLink(world(), rateUsUrl);
}

}  // namespace orvex
