/*
 * Drives the dialogs, coins, fuel shop and scene changes of a level. Balance, fuel level, current
 * level and unlocked levels live in saved keys, which the methods read afresh each time they need
 * them. The end of a level enters through GameOverUI(), which pays and unlocks on a win and on
 * mobile schedules the advert and analytics step. Pausing and resuming change the time scale, the
 * level sounds and the pointer together, and the ways out of the level go through leaveFor().
 */
#include "game/orvex/orvex_ui_manager1.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

using common::setActive;
namespace keys = launch::keys;

ENGINE_REGISTER(Orvex_UIManager1, engine::Behaviour, "Orvex_UIManager1") {
  using U = Orvex_UIManager1;
  type.field("LoadingDailog", &U::LoadingDailog)
      .field("pauseDailog", &U::pauseDailog)
      .field("gameLoseDailog", &U::gameLoseDailog)
      .field("gameWinDailog", &U::gameWinDailog)
      .field("storyDailog", &U::storyDailog)
      .field("nextBtn", &U::nextBtn)
      .field("gameWin", &U::gameWin)
      .field("gameLose", &U::gameLose)
      .field("stopAudios", &U::stopAudios)
      .field("coinsText", &U::coinsText)
      .field("fuelLevels", &U::fuelLevels)
      .field("buyUpgrade", &U::buyUpgrade)
      .field("notEnoughMoney", &U::notEnoughMoney)
      .field("fuelUpgradeBtn", &U::fuelUpgradeBtn)
      .field("rewardedBtn", &U::rewardedBtn)
      .field("myAudio", &U::myAudio);
  // GameOverUI() schedules WinDelay and LoseDelay by these names, so a renamed method must be
  // changed in both places.
  type.method("GameOverUI", &U::GameOverUI)
      .method("UnlockNextLevel", &U::UnlockNextLevel)
      .method("SetFuelLevels", &U::SetFuelLevels)
      .method("fuelUpgrade", &U::fuelUpgrade)
      .method("WinDelay", &U::WinDelay)
      .method("LoseDelay", &U::LoseDelay)
      .method("ShowRewardedVideoForCoins", &U::ShowRewardedVideoForCoins)
      .method("RewardedVideoCallBackForCoins", &U::RewardedVideoCallBackForCoins)
      .method("StoryOK", &U::StoryOK)
      .method("PauseGame", &U::PauseGame)
      .method("ResumeGame", &U::ResumeGame)
      .method("RestartGame", &U::RestartGame)
      .method("MainMenu", &U::MainMenu)
      .method("NextLevel", &U::NextLevel)
      .method("PlayButtonSound", &U::PlayButtonSound);
}

void Orvex_UIManager1::onFirstFrame() {
  myAudio = object().get<engine::AudioSource>();
  showCoins();
  SetFuelLevels();
  // Only level 1 opens with the story; its dialog needs a free pointer for the OK button.
  if (keys::Orvex_CurrentLevel.get(0) == 1) {
    setActive(storyDailog, true);
    common::SmoothMouseLook::releaseCursor(world());
  }
  // One subscription for the scene's life: a video tapped twice, or left
  // unfinished, still pays once per completed video.
  engine::Ref<Orvex_UIManager1> alive(this);
  // The callback holds a Ref and tests it, so a video finishing after this object is gone does
  // nothing. The placement test ignores videos shown for other purposes.
  videoSubscription_ = engine::ads::subscribeVideoCompleted([alive](int placement) {
    if (alive && placement == kRewardedPlacement) alive->RewardedVideoCallBackForCoins();
  });
}

void Orvex_UIManager1::onDestroy() {
  if (videoSubscription_ != 0) engine::ads::unsubscribeVideoCompleted(videoSubscription_);
  // Back to 0, the mark for no subscription, so the same id is not given up twice.
  videoSubscription_ = 0;
}

void Orvex_UIManager1::showCoins() {
  if (coinsText) coinsText->text = "You Have\n" + std::to_string(keys::Orvex_coins.get(0)) + " coins";
}

void Orvex_UIManager1::playOnce(const engine::SoundClipRef& clip) {
  if (myAudio && clip) myAudio->playOneShot(clip);
}

void Orvex_UIManager1::PlayButtonSound() {
  if (myAudio) myAudio->play();
}

void Orvex_UIManager1::enableLevelSounds(bool on) {
  for (auto& source : stopAudios) common::enableIf(source.get(), on);
}

// ---- fuel and coins

void Orvex_UIManager1::SetFuelLevels() {
  // The saved number is forced into the valid range, and then cut to the marks the scene really
  // has. With 2 levels bought and 3 marks, marks 0 and 1 light up. Marks are only switched on
  // here, so calling this again after a purchase adds the new one.
  const int bought = std::clamp(keys::Orvex_fuelLevel.get(0), 0, Orvex_GameManager::kMaxFuelLevel);
  const size_t shown = std::min(static_cast<size_t>(bought), fuelLevels.size());
  for (size_t i = 0; i < shown; ++i) setActive(fuelLevels[i], true);
  if (bought >= Orvex_GameManager::kMaxFuelLevel) setActive(fuelUpgradeBtn, false);
}

void Orvex_UIManager1::fuelUpgrade() {
  // Refused when the coins are short, and at the top fuel level: a second tap
  // before the button hides must not take 500 coins for a level there is not.
  if (keys::Orvex_coins.get(0) < kUpgradePrice ||
      keys::Orvex_fuelLevel.get(0) >= Orvex_GameManager::kMaxFuelLevel) {
    playOnce(notEnoughMoney);
    SetFuelLevels();  // at the top level this hides the button
    return;
  }
  // Price and level are both written before the one flush, so a saved purchase holds the two
  // together. With 600 coins at level 1 the player ends with 100 coins at level 2.
  keys::Orvex_coins.add(-kUpgradePrice);
  showCoins();
  keys::Orvex_fuelLevel.add(1);
  launch::flush();
  SetFuelLevels();
  playOnce(buyUpgrade);
}

void Orvex_UIManager1::ShowRewardedVideoForCoins() {
  // Showing the video pays nothing by itself; the coins come through the subscription made in
  // onFirstFrame() when the video is reported complete.
  if (engine::platform::isMobile()) engine::ads::showRewardedVideo(kRewardedPlacement);
}

void Orvex_UIManager1::RewardedVideoCallBackForCoins() {
  keys::Orvex_coins.add(kCoinsPerVideo);
  showCoins();
}

// ---- the end of the level

void Orvex_UIManager1::GameOverUI(int status) {
  // A status of 0 is a loss and every other value a win. The panel and sound come at once, while
  // on mobile the advert follows a second later, so the player sees the result first.
  const bool mobile = engine::platform::isMobile();
  if (status != 0) {
    keys::Orvex_coins.add(kCoinsPerWin);
    showCoins();  // the win panel offers the fuel upgrade: it shows what the player has now
    setActive(gameWinDailog, true);
    UnlockNextLevel();
    launch::flush();  // after the unlock: a kill now keeps both the coins and the level
    playOnce(gameWin);
    if (mobile) invoke("WinDelay", 1.0f);
  } else {
    setActive(gameLoseDailog, true);
    playOnce(gameLose);
    if (mobile) invoke("LoseDelay", 1.0f);
  }
  enableLevelSounds(false);
  common::SmoothMouseLook::releaseCursor(world());  // the end panel's buttons need the pointer
}

void Orvex_UIManager1::UnlockNextLevel() {
  const int level = keys::Orvex_CurrentLevel.get(0);
  // After the last level there is nothing to go on to, so the next button is hidden and no unlock
  // is written.
  if (level >= launch::levels::OrvexLast) {
    setActive(nextBtn, false);
    return;
  }
  // Only a win on the highest unlocked level opens another. With 4 unlocked, winning level 4 makes
  // it 5, while replaying level 2 leaves it at 4.
  if (keys::Orvex_UnlockLevels.get(0) == level) keys::Orvex_UnlockLevels.set(level + 1);
}

void Orvex_UIManager1::WinDelay() {
  engine::ads::showInterstitial(3);
  // The reward button appears only if a video is ready at this moment.
  if (engine::ads::rewardedVideoAvailable(kRewardedPlacement)) setActive(rewardedBtn, true);
  engine::analytics::progressionEvent(engine::analytics::Status::start,
                                      "Orvex_Level " + std::to_string(keys::Orvex_CurrentLevel.get(0)) + " Win");
}

void Orvex_UIManager1::LoseDelay() {
  engine::ads::showInterstitial(4);
  engine::analytics::progressionEvent(engine::analytics::Status::start,
                                      "Orvex_Level " + std::to_string(keys::Orvex_CurrentLevel.get(0)) + "Loose");
}

// ---- pause and dialogs

void Orvex_UIManager1::PauseGame() {
  if (engine::platform::isMobile()) engine::ads::showInterstitial(2);
  PlayButtonSound();
  world().time.timeScale = 0.001f;
  // The listed sources are disabled by hand, since the time scale is not what silences them here;
  // ResumeGame() enables them again.
  enableLevelSounds(false);
  setActive(pauseDailog, true);
  common::SmoothMouseLook::releaseCursor(world());  // play goes on at 0.001 under the dialog
}

void Orvex_UIManager1::ResumeGame() {
  PlayButtonSound();
  world().time.timeScale = 1;
  enableLevelSounds(true);
  // Hidden before the pointer is handed back, because captureCursorUnlessDialog() stops at any
  // dialog that is still active.
  setActive(pauseDailog, false);
  captureCursorUnlessDialog();
}

bool Orvex_UIManager1::storyFirst() const {
  // Without a story dialog in the scene this is false, so nothing waits for an OK that could not
  // be pressed.
  return !storyClosed_ && storyDailog && keys::Orvex_CurrentLevel.get(0) == 1;
}

void Orvex_UIManager1::StoryOK() {
  PlayButtonSound();
  // Set before the manager is called, so storyFirst() already answers false while the held-back
  // mission is being shown.
  storyClosed_ = true;
  setActive(storyDailog, false);
  if (Orvex_GameManager* manager = Orvex_GameManager::instance.get()) manager->ShowHeldBackMission();
  // Comes last: if the mission dialog has just opened, it is found active and the pointer stays
  // free.
  captureCursorUnlessDialog();
}

void Orvex_UIManager1::captureCursorUnlessDialog() {
  const Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  // One active dialog is enough to keep the pointer free. A dialog missing from the scene counts
  // as closed.
  for (const ObjectRef* dialog : {&storyDailog, &pauseDailog, &gameWinDailog, &gameLoseDailog})
    if (*dialog && (*dialog)->activeSelf()) return;
  if (manager && manager->missionDailog && manager->missionDailog->activeSelf()) return;
  common::SmoothMouseLook::releaseCursor(world(), false);
}

// ---- leaving the level

void Orvex_UIManager1::leaveFor(std::string sceneName) {
  PlayButtonSound();
  // Leaving from the pause dialog would otherwise keep the time scale at 0.001 during the load.
  world().time.timeScale = 1;
  setActive(LoadingDailog, true);
  // The routine is started only on an active object. Otherwise the load is started directly, with
  // its handle kept but no routine waiting on it.
  if (object().activeInHierarchy())
    startRoutine(Loading(std::move(sceneName)));
  else
    asyncLevelLoad = engine::SceneManager::of(world()).loadSceneAsync(sceneName);
}

engine::Routine Orvex_UIManager1::Loading(std::string LevelName) {
  asyncLevelLoad = engine::SceneManager::of(world()).loadSceneAsync(LevelName);
  co_await asyncLevelLoad;
}

void Orvex_UIManager1::RestartGame() {
  setActive(pauseDailog, false);
  // The current level key is left alone, so the gameplay scene starts the same level again.
  leaveFor(std::string(launch::scenes::Orvex_GamePlay));
}

void Orvex_UIManager1::MainMenu() {
  setActive(pauseDailog, false);
  leaveFor(std::string(launch::scenes::Main));
}

void Orvex_UIManager1::NextLevel() {
  setActive(gameWinDailog, false);
  // Moved on before the load, because the same gameplay scene is used for each level and reads
  // this key to know which one to run.
  keys::Orvex_CurrentLevel.add(1);
  leaveFor(std::string(launch::scenes::Orvex_GamePlay));
}

}  // namespace orvex
