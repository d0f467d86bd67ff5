/*
 * Connects the shared mission UI to Kelda's manager, clock, stored keys and scenes. Closing the
 * briefing hands control to the player and starts the clock, and pausing halts the clock and
 * remembers whether it was running. At the end of a level GameOver stops play, waits, and shows a
 * panel; a win also stores the star value and keeps the progress. The manager is the shared source
 * of the active player, timer and level data, and the code allows for its absence.
 */
#include "game/kelda/kelda_ui_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_level_stats.hpp"
#include "game/kelda/kelda_level_timer.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

using namespace common;

ENGINE_REGISTER(Kelda_UIManager, engine::Behaviour, "Kelda_UIManager") {
  MissionUI::describe(type);
  type.field("shipAccelSlider", &Kelda_UIManager::shipAccelSlider)
      .field("shipfrwdValue", &Kelda_UIManager::shipfrwdValue)
      .field("winStars", &Kelda_UIManager::winStars)
      .method("CloseMissionDialog", &Kelda_UIManager::CloseMissionDialog)
      .method("OnRestart", &Kelda_UIManager::OnRestart)
      .method("GotoHome", &Kelda_UIManager::GotoHome)
      .method("MuteActiveVehicleSFX", &Kelda_UIManager::MuteActiveVehicleSFX)
      .method("UnMuteActiveVehicleSFX", &Kelda_UIManager::UnMuteActiveVehicleSFX)
      .method("ShipForwardMove", &Kelda_UIManager::ShipForwardMove);
}

namespace {

// Positions in the panel list, handed to the mission core by the constructor.
constexpr size_t kPausePanel = 0, kWinPanel = 1, kLosePanel = 2, kLoadingPanel = 3;

Kelda_GameManager* manager() { return Kelda_GameManager::instance; }
// Null without a manager, as is levelTimer below, so callers must allow for null.
engine::SceneObject* activePlayer() { return manager() ? manager()->activePlayer.get() : nullptr; }
Kelda_LevelTimer* levelTimer() { return manager() ? manager()->TimerScript.get() : nullptr; }

// A plane through its wind and engine sources; a car or ship through the sound
// source on its own scene object.
void muteVehicle(engine::SceneObject* p, bool mute) {
  // A player of any other form, such as the robot, is left alone.
  if (isPlane(p)) {
    muteAeroplane(p, mute);
  } else if (isCar(p) || isShip(p)) {
    if (auto* own = p->get<engine::AudioSource>()) own->mute = mute;
  }
}

}  // namespace

// The panel positions go in as pause, win, lose, loading, and that order matters. The
// selected-level key is the one the menu writes before it loads this scene.
Kelda_UIManager::Kelda_UIManager()
    : MissionUI({kPausePanel, kWinPanel, kLosePanel, kLoadingPanel},
                {launch::keys::Kelda2_OpenSelectedLevel, launch::keys::Kelda2_UnlockedLevels, launch::levels::KeldaLast,
                 launch::scenes::Kelda_GamePlay}) {}

void Kelda_UIManager::CloseMissionDialog() {
  setActive(instructionBox, false);
  if (Kelda_GameManager* m = manager()) {
    // Controls are set up before the clock starts. Without a manager only the box closes.
    m->SetControllers();
    m->StartTimerNow();
  }
}

void Kelda_UIManager::onPausing() {
  Kelda_LevelTimer* timer = levelTimer();
  // Read before the clock is stopped; the other way round it would always be false and no resume
  // would restart the clock.
  timerRanAtPause_ = timer && !timer->stop;
  if (timer) timer->stop = true;
}

// A pause during the briefing or behind an end panel leaves the clock stopped.
void Kelda_UIManager::onResuming() {
  if (Kelda_LevelTimer* timer = levelTimer(); timer && timerRanAtPause_) timer->stop = false;
  // Cleared so that a further resume without a new pause cannot start a clock that was stopped for
  // another reason.
  timerRanAtPause_ = false;
}

// Muting and unmuting share this path, so both cover the same list of sources and the active
// vehicle.
void Kelda_UIManager::setLevelSounds(bool mute) {
  for (auto& source : stopAudios)
    if (source) source->mute = mute;
  muteVehicle(activePlayer(), mute);
}

void Kelda_UIManager::StopAllAudios() { setLevelSounds(true); }

void Kelda_UIManager::ResumeAllAudios() { setLevelSounds(false); }

void Kelda_UIManager::StopOtherVehiclesSounds() {
  Kelda_GameManager* m = manager();
  if (!m) return;
  for (size_t i = 0; i < m->objVehicle.size(); ++i)
    if (isPlane(m->activePlayer)) muteAeroplane(m->activePlayer, true);
}

void Kelda_UIManager::MuteActiveVehicleSFX() { muteAeroplane(activePlayer(), true); }

void Kelda_UIManager::UnMuteActiveVehicleSFX() { muteAeroplane(activePlayer(), false); }

void Kelda_UIManager::ShipForwardMove() {
  // Without a slider the last throttle value stays.
  if (shipAccelSlider) shipfrwdValue = shipAccelSlider->value;
}

void Kelda_UIManager::OnRestart() { leaveFor(launch::scenes::Kelda_GamePlay); }

void Kelda_UIManager::GotoHome() { leaveFor(launch::scenes::Main); }

// The next-level button stops at the last level root present, whatever the
// scene's totalLevels says.
int Kelda_UIManager::levelCount() const {
  Kelda_GameManager* m = manager();
  // With totalLevels at 20 and 15 level roots the count is 15. Without a manager or its levels
  // object, the catalogue's count stands in for the roots.
  const int roots = m && m->levels ? static_cast<int>(m->levels->childCount()) : launch::levels::KeldaCount;
  return std::min(totalLevels, roots);
}

float Kelda_UIManager::starValue(float timeLeft, float levelTime) {
  // 45 s left of 180 s gives 0.25. The test also prevents a division by zero, and a missing level
  // record arrives here as a level time of 0.
  return levelTime > 0 ? timeLeft / levelTime : 0;
}

void Kelda_UIManager::showWinStars(float value) {
  const int earned = launch::keldaStars(value);
  // Each image is set on or off, so the result does not depend on how the scene left them: 2
  // earned of 3 shows images 0 and 1 and hides image 2.
  for (size_t i = 0; i < winStars.size(); ++i) setActive(winStars[i], static_cast<int>(i) < earned);
}

void Kelda_UIManager::UnlockLevel() {
  if (progress().selectedLevel.get() == launch::levels::KeldaLast) {
    setActive(nextLevelBtn, false);
    if (rewardTxt) rewardTxt->object().setActive(true);
    // Returns before the shared unlock, which handles the other levels.
    return;
  }
  MissionUI::UnlockLevel();
}

engine::Routine Kelda_UIManager::GameOver(bool status, float delay) {
  // Play stops before the wait, so the level does not run on while the panel is delayed.
  stopLevel();
  co_await engine::seconds(delay);
  SetShootUp();
  Kelda_GameManager* m = manager();
  // The analytics name falls back to level 0 without a manager.
  const std::string level = "Kelda2_Level " + std::to_string(m ? m->levelForGA : 0);
  if (status) {
    showEndPanel(true);
    if (m) {
      Kelda_LevelTimer* timer = levelTimer();
      const float levelTime = m->levelStats ? m->levelStats->levelTime : 0;
      const float value = starValue(timer ? timer->timeLeft : 0, levelTime);
      // The fraction itself is stored, not the number of stars; the menu and the win panel both
      // turn it into stars with keldaStars, so their ratings agree. Each win overwrites the
      // level's earlier value.
      launch::keys::levelStarReward(m->levelno).set(value);
      showWinStars(value);
    }
    // Outside the manager test, so a win without a manager stores no stars but still keeps
    // progress and sends its event.
    keepProgress();
    progression(level + " Win");
    showInterstitialOnPhones(3);
  } else {
    showEndPanel(false);
    progression(level + " Lose");
    showInterstitialOnPhones(4);
  }
}

}  // namespace kelda
