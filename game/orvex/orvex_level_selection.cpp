/*
 * Drives the level menu: opens the buttons of the unlocked levels, then loads the gameplay scene
 * or the main menu in the background. SelectLevel and BackButton start Loading through leaveFor,
 * and onFrame watches asyncLevelLoad and lets the scene in once it is ready. While asyncLevelLoad
 * is set, further choices are ignored.
 */
#include "game/orvex/orvex_level_selection.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "engine/ui/button.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_scene_loads.hpp"

namespace orvex {

namespace keys = launch::keys;

ENGINE_REGISTER(Orvex_LevelSelection, engine::Behaviour, "Orvex_LevelSelection") {
  using S = Orvex_LevelSelection;
  type.field("levels", &S::levels)
      .field("LoadingDailog", &S::LoadingDailog)
      .field("unlockLevels", &S::unlockLevels)
      .field("myAudio", &S::myAudio)
      .field("callOnce", &S::callOnce)
      .field("levelName", &S::levelName);
  type.method("SelectLevel", &S::SelectLevel).method("BackButton", &S::BackButton).method("PlayButtonSound",
                                                                                         &S::PlayButtonSound);
}

void Orvex_LevelSelection::onFirstFrame() {
  if (engine::platform::isMobile()) {
    engine::analytics::progressionEvent(engine::analytics::Status::start, "Orvex_Level Selection");
    engine::ads::showInterstitial(1);
  }
  // A fresh install stores 1 so level 1 is always playable; a value past the
  // last level (a tampered store) opens every level and no more.
  const int stored = keys::Orvex_UnlockLevels.get(0);
  const int unlocked = std::clamp(stored, launch::levels::OrvexFirst, launch::levels::OrvexLast);
  if (unlocked != stored) keys::Orvex_UnlockLevels.set(unlocked);
  unlockLevels = unlocked;
  // Child i is the button of level i + 1, so unlockLevels = 3 opens children 0, 1 and 2; the
  // others keep the state set in the scene.
  for (int i = 0; i < unlockLevels; ++i) {
    engine::SceneObject* button = levels ? levels->child(static_cast<size_t>(i)) : nullptr;
    if (auto* b = button ? button->get<engine::Button>() : nullptr) b->interactable = true;
  }
  myAudio = object().get<engine::AudioSource>();
}

void Orvex_LevelSelection::onFrame() {
  if (!asyncLevelLoad || !callOnce) return;
  // The held-back load counts as ready at 0.9. callOnce makes the release happen once and ends the
  // checks here.
  if (asyncLevelLoad->progress >= 0.9f) {
    callOnce = false;
    HideNavtiveAdd();
  } else if (asyncLevelLoad->done) {
    // The scene could not be loaded: say so and let the player choose again.
    engine::log::error("Async not loaded!");
    // Dropping the load is what lets SelectLevel and BackButton respond again.
    asyncLevelLoad.reset();
    common::setActive(LoadingDailog, false);
  }
}

void Orvex_LevelSelection::HideNavtiveAdd() { releaseLoad(asyncLevelLoad); }

void Orvex_LevelSelection::PlayButtonSound() {
  if (myAudio) myAudio->play();
}

bool Orvex_LevelSelection::leaveFor(std::string_view scene) {
  if (asyncLevelLoad) return false;  // a second load would never be let go
  startRoutine(Loading(std::string(scene)));
  return true;
}

void Orvex_LevelSelection::SelectLevel(int levelNumb) {
  if (asyncLevelLoad) return;
  PlayButtonSound();
  // Stored before the load starts, as the gameplay scene's manager reads it on its first frame.
  // The check above keeps a second click from changing the level of a load under way.
  keys::Orvex_CurrentLevel.set(levelNumb);
  common::setActive(LoadingDailog, true);
  if (engine::platform::isMobile() && launch::BannerAd::instance) launch::BannerAd::instance->HideBanner();
  leaveFor(launch::scenes::Orvex_GamePlay);
}

void Orvex_LevelSelection::BackButton() {
  if (asyncLevelLoad) return;
  PlayButtonSound();
  common::setActive(LoadingDailog, true);
  leaveFor(launch::scenes::Orvex_MainMenu);
}

// The name is taken by value so that the coroutine keeps its own copy; a view could outlive the
// caller's string.
engine::Routine Orvex_LevelSelection::Loading(std::string LevelName) {
  asyncLevelLoad = loadHeldBack(world(), LevelName);
  co_await asyncLevelLoad;
}

}  // namespace orvex
