/*
 * Ties dialogs, sound, time scale and scene changes together for a run. Restart and Menu go
 * through leaveFor, which books the points of an ended run, restores time and starts Loading.
 * GameOverUI waits, silences the scene, then shows the result and stops time. Both routes can book
 * points, so rewardBooked_ lets through just the first booking, while gameOverOnce admits a single
 * ending. Without a free-mode manager, the stored level keys decide what a win unlocks.
 */
#include "game/vont/ui_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/common/scene_ui.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

using common::setActive;

ENGINE_REGISTER(UIManager, engine::Behaviour, "UIManager") {
  using U = UIManager;
  type.field("Controls", &U::Controls)
      .field("PauseDialouge", &U::PauseDialouge)
      .field("LoadingDialouge", &U::LoadingDialouge)
      .field("WinDialouge", &U::WinDialouge)
      .field("LoseDialouge", &U::LoseDialouge)
      .field("Next", &U::Next)
      .field("gameOverOnce", &U::gameOverOnce)
      .field("winAud", &U::winAud)
      .field("loseAud", &U::loseAud)
      .field("stopAudios", &U::stopAudios)
      .field("rewardText", &U::rewardText)
      .field("rewardTextLost", &U::rewardTextLost);
  type.method("Pause", &U::Pause)
      .method("Resume", &U::Resume)
      .method("Restart", &U::Restart)
      .method("Menu", &U::Menu)
      .method("NextLevel", &U::NextLevel)
      .method("DisableAllControls", &U::DisableAllControls)
      .method("UnlockLevel", &U::UnlockLevel)
      .method("StopAllAudio", &U::StopAllAudio)
      .method("ResumeAllAudio", &U::ResumeAllAudio);
}

namespace {

constexpr int kPauseAdvert = 2, kWonAdvert = 3, kLostAdvert = 4;

FreeModeManager* freeRoam() { return FreeModeManager::instance; }

int levelForGA() {
  Vont_GameManager* m = Vont_GameManager::instance;
  return m ? m->levelForGA : 0;
}

std::string earnedText(int points) { return "You have Earned " + std::to_string(points) + " pts"; }

}  // namespace

void UIManager::onCreate() {
  world().time.timeScale = 1;
  instance = this;
}

void UIManager::StopAllAudio() { common::muteSceneAudio(world(), stopAudios, true); }

void UIManager::ResumeAllAudio() { common::muteSceneAudio(world(), stopAudios, false); }

// The audio muted here comes back through Resume, which undoes both steps in the opposite order.
void UIManager::Pause() {
  StopAllAudio();
  common::setScenePaused(world(), PauseDialouge, true);
  common::showInterstitialOnPhones(kPauseAdvert);
}

void UIManager::Resume() {
  common::setScenePaused(world(), PauseDialouge, false);
  ResumeAllAudio();
}

void UIManager::Restart() { leaveFor(std::string(launch::scenes::Vont_GamePlayFreeMode)); }

void UIManager::Menu() { leaveFor(std::string(launch::scenes::Vont_MainMenu)); }

void UIManager::NextLevel() {
  // Free roam has no next level: its button stays hidden and does nothing.
  if (freeRoam()) {
    setActive(Next, false);
    return;
  }
  world().time.timeScale = 1;
  // The stored level moves on before loading starts, so the scene being loaded finds the new
  // index.
  launch::keys::CurrentLevel.add(1);
  startRoutine(Loading(std::string(launch::scenes::GamePlay)));
}

void UIManager::DisableAllControls() {
  for (auto& control : Controls) setActive(control, false);
}

void UIManager::UnlockLevel() {
  // Only a win on the newest unlocked level opens another: current 3 with unlocked 3 gives 4,
  // while replaying 2 with 4 unlocked changes nothing.
  if (launch::keys::CurrentLevel.get() == launch::keys::UnlockedLevels.get()) launch::keys::UnlockedLevels.add(1);
}

void UIManager::leaveFor(std::string sceneName) {
  // A run that has ended keeps its points even when the player leaves before
  // its dialog opened; once booked they are not booked again.
  FreeModeManager* m = freeRoam();
  // Leaving in the middle of a run books nothing; runEnded must already be true.
  if (m && m->runEnded()) bookRunPoints(m->totalScore);
  world().time.timeScale = 1;
  // An inactive object starts no loading routine, but the points and time scale above are handled
  // either way.
  if (object().activeInHierarchy()) startRoutine(Loading(std::move(sceneName)));
}

engine::Routine UIManager::Loading(std::string sceneName) {
  return common::loadSceneBehind(world(), LoadingDialouge, std::move(sceneName), asyncLevelLoad);
}

void UIManager::bookRunPoints(int points) {
  if (rewardBooked_) return;
  // The first amount counts; a later call with other points is ignored.
  rewardBooked_ = true;
  common::bookReward(points);
}

void UIManager::startGameOver(const std::string& result, float delayTime) {
  if (object().activeInHierarchy()) startRoutine(GameOverUI(result, delayTime));
}

engine::Routine UIManager::GameOverUI(std::string result, float delayTime) {
  // The wait comes before the gameOverOnce test, so of two pending endings the one whose delay
  // runs out first wins, whichever was started first.
  co_await engine::seconds(delayTime);
  StopAllAudio();
  if (!gameOverOnce) co_return;
  gameOverOnce = false;

  FreeModeManager* m = freeRoam();
  // Read after the wait, so points added during the delay are included.
  const int points = m ? m->totalScore : 0;
  auto playOnManager = [&](const engine::SoundClipRef& clip) {
    if (!m || !m->myAudio) return;
    // The manager's source may have been muted by StopAllAudio, so it is opened again for the
    // result clip.
    m->myAudio->mute = false;
    if (clip) m->myAudio->playOneShot(clip);
  };
  const std::string level = std::to_string(levelForGA());
  // Any result other than "won" takes the lost branch.
  if (result == "won") {
    if (m) {
      playOnManager(winAud);
      setActive(WinDialouge, true);
      if (rewardText) rewardText->text = earnedText(points);
      bookRunPoints(points);
      setActive(Next, false);
    } else if (launch::keys::CurrentLevel.get() == kLastLevel) {
      setActive(Next, false);
    } else {
      UnlockLevel();
    }
    common::progression("Free Mode Vont " + level + " Win");
    common::showInterstitialOnPhones(kWonAdvert);
  } else {
    if (rewardTextLost) rewardTextLost->text = earnedText(points);
    // With no free-mode manager this books 0 points, and the text above shows 0 as well.
    bookRunPoints(points);
    playOnManager(loseAud);
    setActive(LoseDialouge, true);
    common::progression("Free Mode " + level + " End");
    common::showInterstitialOnPhones(kLostAdvert);
  }
  // Stopped last, after the delay that runs on scaled time; leaveFor or NextLevel sets it back to
  // 1.
  world().time.timeScale = 0;
}

}  // namespace vont
