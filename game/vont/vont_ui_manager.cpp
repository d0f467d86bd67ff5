/*
 * Runs the panels of a gameplay scene and turns level events into what the player sees, hears and
 * earns. Closing the briefing hands over to play, and GameOver ends the level, pays the reward or
 * explains the loss, and reports the result. The sound methods choose their treatment by the kind
 * of the active vehicle. Level state is read afresh through Vont_GameManager::instance, and the
 * code here checks it for null before using it.
 */
#include "game/vont/vont_ui_manager.hpp"

#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/common/scene_ui.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "game/vont/vont_rotating_cam_script.hpp"

namespace vont {

using namespace common;

ENGINE_REGISTER(Vont_UIManager, engine::Behaviour, "Vont_UIManager") {
  MissionUI::describe(type);
  type.field("tarv_controlCanvas", &Vont_UIManager::tarv_controlCanvas)
      .field("loseReasonText", &Vont_UIManager::loseReasonText)
      .method("CloseMissionDialog", &Vont_UIManager::CloseMissionDialog)
      .method("OnRestart", &Vont_UIManager::OnRestart)
      .method("GotoHome", &Vont_UIManager::GotoHome)
      .method("GameOver", &Vont_UIManager::GameOver)
      .method("MuteActiveVehicleSFX", &Vont_UIManager::MuteActiveVehicleSFX)
      .method("UnMuteActiveVehicleSFX", &Vont_UIManager::UnMuteActiveVehicleSFX)
      .method("ActivateShipControls", &Vont_UIManager::ActivateShipControls);
}

namespace {

// These index the screens passed to showScreen and to the MissionUI constructor, so their values
// must match the order of those screens.
constexpr size_t kGameplayPanel = 0, kPausePanel = 1, kWinPanel = 2, kLosePanel = 3, kLoadingPanel = 4,
                 kShipPanel = 5;

Vont_GameManager* manager() { return Vont_GameManager::instance; }
engine::SceneObject* activePlayer() { return manager() ? manager()->activePlayer.get() : nullptr; }

void setListenerVolume(engine::World& world, float volume) { engine::AudioSystem::of(world).setListenerVolume(volume); }

// The object holding a car's engine sounds: the parent of the first sound
// source on the car or its active children.
engine::SceneObject* carSoundHolder(engine::SceneObject* car) {
  // A null car, or one without a sound source, gives null instead of a holder.
  auto* source = car ? car->getInChildren<engine::AudioSource>() : nullptr;
  return source ? source->object().parent() : nullptr;
}

}  // namespace

// The base gets only the pause, win, lose and loading panels. The gameplay and ship panels are
// shown by this class itself, in onFirstFrame and ActivateShipControls.
Vont_UIManager::Vont_UIManager()
    : MissionUI({kPausePanel, kWinPanel, kLosePanel, kLoadingPanel},
                {launch::keys::OpenSelectedLevel, launch::keys::UnlockedLevels, launch::levels::VontLast,
                 launch::scenes::Vont_GamePlay}) {}

void Vont_UIManager::onFirstFrame() {
  MissionUI::onFirstFrame();
  showScreen(kGameplayPanel, true);
}

void Vont_UIManager::CloseMissionDialog() {
  if (finishTyping()) return;  // the first tap shows the whole briefing
  setActive(instructionBox, false);
  // The level is played from the player's camera: an opening shot still
  // circling above ends here, before the controls come on.
  if (auto* shot = world().findObjectOfType<Vont_RotatingCamScript>()) shot->cut();
  // Controls, timer and siren start only on this path, after the early return above, so a tap that
  // merely completes the text starts none of them.
  if (Vont_GameManager* m = manager()) {
    m->setControllers();
    m->StartTimerNow();
    m->OnSiren();
  }
}

// Works on the listener, not on single sources, so the sources keep their own mute state through a
// pause.
void Vont_UIManager::onPausing() { setListenerVolume(world(), 0); }

// Sets full volume rather than the value from before the pause; a different listener volume set
// earlier is not restored.
void Vont_UIManager::onResuming() { setListenerVolume(world(), 1); }

void Vont_UIManager::OnRestart() {
  // Without a manager this counts as a mission, and the mission scene is loaded.
  const bool freeMode = manager() && manager()->isFreeMode;
  leaveFor(freeMode ? launch::scenes::Vont_GamePlayFreeMode : launch::scenes::Vont_GamePlay);
}

void Vont_UIManager::GotoHome() { leaveFor(launch::scenes::Vont_MainMenu); }

void Vont_UIManager::pastLastLevel() { engine::log::info("Game Ended"); }

// Stops the running level first, then branches on win or lose, and within each on free mode or
// mission. Without a manager it is handled as a mission with level number 0 and no points.
void Vont_UIManager::GameOver(bool status) {
  stopLevel();
  Vont_GameManager* m = manager();
  if (m) m->spawnEnemy = false;
  if (m && m->isFreeMode && m->TimerScript) m->TimerScript->stop = true;
  SetShootUp();
  if (m) m->Cancel();
  const bool freeMode = m && m->isFreeMode;
  const std::string level = std::to_string(m ? m->levelForGA : 0);

  if (status) {
    showEndPanel(true);
    std::string text;
    // freeMode is true only when m is set, so this branch uses m without another check.
    if (freeMode) {
      if (rewardTxt) rewardTxt->text = "Reward: " + std::to_string(m->pointsEarned);
      launch::keys::Reward.add(m->pointsEarned);
      launch::flush();
      text = "Free Mode Vont " + level + " Win";
    } else {
      // Missing level stats pay nothing, but the reward text is still written, as "Reward: 0".
      const int points = m && m->levelStats ? m->levelStats->levelPoints : 0;
      launch::keys::Reward.add(points);
      if (rewardTxt) rewardTxt->text = "Reward: " + std::to_string(points);
      // Comes after the add, so that the new total is part of what is flushed.
      launch::flush();
      // No level follows the last one, so its win panel loses the next button. This test uses
      // levelno, while the reported text uses levelForGA; the two are separate fields.
      if (m && m->levelno == launch::levels::VontLast) setActive(nextLevelBtn, false);
      keepProgress();
      text = "Vont_Level " + level + " Win";
    }
    progression(text);
    showInterstitialOnPhones(3);
  } else {
    showEndPanel(false);
    // Free mode leaves this text untouched, because loseReason only describes failed missions.
    if (loseReasonText && !freeMode) loseReasonText->text = loseReason(m);
    // For level 3 this reports "Free Mode 3 End" or "Vont_Level 3 Lose".
    progression(freeMode ? "Free Mode " + level + " End" : "Vont_Level " + level + " Lose");
    showInterstitialOnPhones(4);
  }
}

std::string Vont_UIManager::loseReason(const Vont_GameManager* m) {
  const std::string again = " The city still needs you: go again!";
  // The order decides when several causes hold: with timeLeft at 0 and playerHealth at 0 the
  // player reads "Out of time." A crash is what remains when neither test matches, also without a
  // manager.
  if (m && m->TimerScript && m->TimerScript->timeLeft <= 0) return "Out of time." + again;
  if (m && m->playerHealth <= 0) return "You were destroyed." + again;
  return "You crashed." + again;
}

// Scene sounds are handled for every vehicle kind, then the active vehicle's own. A plane goes
// through muteAeroplane and a car has its own source muted, while a bike has a child object
// switched off instead.
void Vont_UIManager::setSceneSounds(bool mute) {
  engine::SceneObject* p = activePlayer();
  if (isCar(p))
    if (engine::SceneObject* all = world().find("All Audio Sources")) all->setActive(!mute);
  muteSceneAudio(world(), stopAudios, mute);
  if (isPlane(p)) {
    muteAeroplane(p, mute);
  } else if (isCar(p)) {
    if (auto* own = p->get<engine::AudioSource>()) own->mute = mute;
  } else if (isBike(p)) {
    setActive(childAt(p, {0, 2}), !mute);
  }
}

void Vont_UIManager::StopAllAudios() { setSceneSounds(true); }

void Vont_UIManager::ResumeAllAudios() { setSceneSounds(false); }

void Vont_UIManager::StopOtherVehiclesSounds() {
  Vont_GameManager* m = manager();
  if (!m) return;
  for (size_t i = 0; i < m->objVehicle.size(); ++i) {
    engine::SceneObject* p = m->activePlayer;
    if (isPlane(p))
      muteAeroplane(p, true);
    else if (isCar(p))
      setActive(carSoundHolder(p), false);
    else if (isBike(p))
      setActive(childAt(p, {0, 2}), false);
  }
}

// A bike matches neither branch, and UnMuteActiveVehicleSFX returns early for one, so this pair
// leaves bike sounds alone.
void Vont_UIManager::MuteActiveVehicleSFX() {
  engine::SceneObject* p = activePlayer();
  if (isCar(p))
    setActive(carSoundHolder(p), false);
  else if (isPlane(p))
    muteAeroplane(p, true);
}

void Vont_UIManager::UnMuteActiveVehicleSFX() {
  engine::SceneObject* p = activePlayer();
  if (isBike(p)) return;
  if (isCar(p))
    setActive(carSoundHolder(p), true);
  else if (isPlane(p))
    muteAeroplane(p, false);
}

// Swaps one set of controls for the other; nothing in this class swaps them back.
void Vont_UIManager::ActivateShipControls() {
  showScreen(kShipPanel, true);
  setActive(tarv_controlCanvas, false);
}

}  // namespace vont
