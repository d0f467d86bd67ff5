/*
 * Runs the health, score popup, timed boosts and form switch of a free-roam scene, and keeps them
 * in step with the Vont manager when that one is in free mode. Health changes come together in
 * UpdateHealth, which refreshes the bar, mirrors the value and, at zero, ends the run through
 * EndRun. Notices and boosts switch an object on and schedule their own switch-off by method name.
 * A form switch started here ends by handing the new form to the Vont manager, while adoptForm
 * takes a switch that was started there.
 */
#include "game/vont/free_mode_manager.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/services/ads.hpp"
#include "game/common/call_by_name.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/ui_manager.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

using namespace common;

ENGINE_REGISTER(FreeModeManager, engine::Behaviour, "FreeModeManager") {
  using F = FreeModeManager;
  type.field("players", &F::players)
      .field("controlsCanvas", &F::controlsCanvas)
      .field("playerCameras", &F::playerCameras)
      .field("missionIcon", &F::missionIcon)
      .field("activePlayer", &F::activePlayer)
      .field("activeCanvas", &F::activeCanvas)
      .field("activeCamera", &F::activeCamera)
      .field("minimap", &F::minimap)
      .field("isMissionAssigned", &F::isMissionAssigned)
      .field("isCarMission", &F::isCarMission)
      .field("enemyCount", &F::enemyCount)
      .field("currentCount", &F::currentCount)
      .field("enemyCounter", &F::enemyCounter)
      .field("totalCounter", &F::totalCounter)
      .field("missionComplete", &F::missionComplete)
      .field("missionOver", &F::missionOver)
      .field("missionPanel", &F::missionPanel)
      .field("missionCoinPanel", &F::missionCoinPanel)
      .field("missionCoinText", &F::missionCoinText)
      .field("healthText", &F::healthText)
      .field("civilianDeath", &F::civilianDeath)
      .field("_nosBtn", &F::_nosBtn)
      .field("weapons", &F::weapons)
      .field("checkpointClip", &F::checkpointClip)
      .field("totalScore", &F::totalScore)
      .field("totalScoreText", &F::totalScoreText)
      .field("scoreText", &F::scoreText)
      .field("rewardedUnable", &F::rewardedUnable)
      .field("myAudio", &F::myAudio)
      .field("coinsMissions", &F::coinsMissions)
      .field("missionsParticles", &F::missionsParticles)
      .field("currentCointController", &F::currentCointController)
      .field("policeSiren", &F::policeSiren)
      .field("healthSlider", &F::healthSlider)
      .field("playerHealth", &F::playerHealth)
      .field("maxHealth", &F::maxHealth)
      .field("deadOnce", &F::deadOnce)
      .field("gameOver", &F::gameOver)
      .field("timeLeft", &F::timeLeft)
      .field("stop", &F::stop)
      .field("minutes", &F::minutes)
      .field("seconds", &F::seconds)
      .field("minuteText", &F::minuteText)
      .field("secondsText", &F::secondsText)
      .field("totalTime", &F::totalTime)
      .field("timerText", &F::timerText)
      .field("fader", &F::fader);
  type.method("ReducePlayerHealth", &F::ReducePlayerHealth)
      .method("UpdateHealth", &F::UpdateHealth)
      .method("ScoreText", &F::ScoreText)
      .method("MissionComplete", &F::MissionComplete)
      .method("MissionCoinComplete", &F::MissionCoinComplete)
      .method("PlayCheckPointSound", &F::PlayCheckPointSound)
      .method("HealthText", &F::HealthText)
      .method("EnableMissionPanel", &F::EnableMissionPanel)
      .method("EnableCoinMissionPanel", &F::EnableCoinMissionPanel)
      .method("AcceptMission", &F::AcceptMission)
      .method("DeclineMission", &F::DeclineMission)
      .method("AcceptCoinMission", &F::AcceptCoinMission)
      .method("RejectCoinMission", &F::RejectCoinMission)
      .method("DisableMission", &F::DisableMission)
      .method("OkButtonCoinMission", &F::OkButtonCoinMission)
      .method("MissionFailed", &F::MissionFailed)
      .method("MissionFailedClickClose", &F::MissionFailedClickClose)
      .method("ShowRewardedVideo", &F::ShowRewardedVideo)
      .method("TransformCurrentPlayer", &F::TransformCurrentPlayer)
      .argumentCheck("TransformCurrentPlayer",
                     [](const F& m, const nlohmann::json& index) -> std::string {
                       // A value that is not a number becomes -1 and fails the range test. With 3
                       // players, 0, 1 and 2 pass, while 3 or a string gets the message below.
                       const double i = index.is_number() ? index.get<double>() : -1;
                       if (i >= 0 && i < static_cast<double>(m.players.size())) return "";
                       return "a form index below the " + std::to_string(m.players.size()) + " players, not " +
                              index.dump();
                     })
      .method("PLayPoliceSiren", &F::PLayPoliceSiren)
      .method("OnSiren", &F::OnSiren)
      .method("OffSiren", &F::OffSiren)
      .method("EnableNOS", &F::EnableNOS)
      .method("CivilianText", &F::CivilianText)
      .method("updateEnemyScore", &F::updateEnemyScore)
      .method("StartTimer", &F::StartTimer)
      .method("StartTimerCoins", &F::StartTimerCoins)
      .method("DisableMissionsParticles", &F::DisableMissionsParticles)
      .method("EnableMissionsParticles", &F::EnableMissionsParticles)
      .method("DisableGuns", &F::DisableGuns)
      .method("DisableNOS", &F::DisableNOS)
      .method("DisableHealth", &F::DisableHealth)
      .method("DisableScoreText", &F::DisableScoreText)
      .method("CivilianTextDisable", &F::CivilianTextDisable)
      .method("DisableRewarded", &F::DisableRewarded);
  // Returns the first problem found as text; the coin markers are looked at last.
  type.check([](const F& m) -> std::string {
    if (m.maxHealth <= 0) return "maxHealth must be above 0 (the health bar divides by it)";
    if (m.missionIcon.size() > 2) return "missionIcon holds the car and the coin icon: at most 2 entries";
    // TransformCurrentPlayer uses one index for all three lists, so the camera and canvas lists
    // may be longer than players but not shorter.
    if (m.playerCameras.size() < m.players.size() || m.controlsCanvas.size() < m.players.size())
      return "playerCameras and controlsCanvas need an entry for each of the " + std::to_string(m.players.size()) +
             " players";
    return coinMarkersProblem(m);
  });
}

namespace {

constexpr float kGunsTime = 15, kNosTime = 10;
constexpr float kNoticeTime = 1.5f, kScorePopupTime = 1;
constexpr float kFadeInTime = 0.1f, kFadeOutTime = 1;

// The Vont manager of this free-roam scene, or null.
Vont_GameManager* vontManager() {
  Vont_GameManager* m = Vont_GameManager::instance;
  // A manager that is not in free mode counts as none, so a null result means there is nobody to
  // mirror health or forms to.
  return m && m->isFreeMode ? m : nullptr;
}

// The turn about the vertical axis of `rotation`.
engine::quat headingOf(engine::quat rotation) {
  // Drops pitch and roll by using only the ground-plane part of the forward axis: facing +z gives
  // a yaw of 0, facing +x gives 90 degrees. A form that has tipped over thus hands on an upright
  // heading.
  const engine::vec3 forward = rotation * engine::vec3(0, 0, 1);
  const float yaw = std::atan2(forward.x, forward.z);
  return glm::angleAxis(yaw, engine::vec3(0, 1, 0));
}

}  // namespace

void FreeModeManager::onCreate() {
  // The first manager created claims the instance; a later one leaves it alone while that
  // reference is set.
  if (!instance) instance = this;
}

void FreeModeManager::onFirstFrame() {
  isMissionAssigned = false;
  isCarMission = false;
  // Form 0 replaces whatever activePlayer held before, together with the camera and controls of
  // the same index.
  if (!players.empty()) {
    activePlayer = players[0];
    activeCamera = elementAt(playerCameras, 0);
    activeCanvas = elementAt(controlsCanvas, 0);
    setActive(activePlayer, true);
    setActive(activeCamera, true);
    setActive(activeCanvas, true);
  }
  // One current form for both managers: the Vont manager follows this one, or
  // gives its own when this scene lists no forms.
  if (Vont_GameManager* vm = vontManager()) {
    if (activePlayer)
      vm->adoptFreeRoamForm(activePlayer);
    else
      activePlayer = vm->activePlayer;
  }
  if (!fader) fader = world().findObjectOfType<engine::ScreenFader>(true);
  if (maxHealth <= 0)
    engine::log::error("FreeModeManager: maxHealth " + std::to_string(maxHealth) + " is not above 0; the health bar stays");
  // The callback holds a reference and tests it before use, since a video may complete after the
  // manager has gone. Completions for other placements are ignored.
  videoSubscription_ = engine::ads::subscribeVideoCompleted([self = engine::Ref<FreeModeManager>(this)](int placement) {
    if (self && placement == kRewardedPlacement) self->rewardVideoComplete();
  });
  // Shows the starting health on the bar and gives it to the Vont manager, without waiting for a
  // first hit.
  UpdateHealth();
}

void FreeModeManager::onDeactivate() {
  // onDestroy comes through here as well, so this can run twice; the id set to 0 below makes the
  // second pass return at once.
  if (videoSubscription_ == 0) return;
  engine::ads::unsubscribeVideoCompleted(videoSubscription_);
  videoSubscription_ = 0;
}

void FreeModeManager::onDestroy() { onDeactivate(); }

void FreeModeManager::onFrame() {
  // Health may be raised directly (a health pickup): the bar follows at once.
  if (playerHealth != shownHealth_) UpdateHealth();

  tickMissionTimer(world().time.deltaTime);
}

// ---- health and death

void FreeModeManager::ReducePlayerHealth(float damage) {
  playerHealth -= damage;
  UpdateHealth();
}

void FreeModeManager::UpdateHealth() {
  // Recorded first, so that onFrame does not repeat the update for the same change.
  shownHealth_ = playerHealth;
  if (healthSlider && maxHealth > 0) healthSlider->SetFillAmount(playerHealth / maxHealth);
  Vont_GameManager* vm = vontManager();
  // Mirrored before the death test, so the Vont manager already has the final value when
  // showPlayerDeath is called.
  if (vm) vm->mirrorFreeRoamHealth(playerHealth);
  // deadOnce means the death is still to come, and it is used up here. A hit of 25 at health 10
  // leaves -15 and ends the run; later hits still move the bar but stop at this line.
  if (playerHealth > 0 || !deadOnce) return;
  deadOnce = false;
  gameOver = true;
  engine::log::info("1");
  if (vm) vm->showPlayerDeath();
  EndRun(false);
}

void FreeModeManager::EndRun(bool won) {
  // Whichever comes first, death or the clock, settles the result; a later call with the other
  // outcome changes nothing.
  if (runEnded_) return;
  runEnded_ = true;
  // Stopping the clock also makes carMissionAssigned() false, so a kill booked after the end earns
  // points instead of counting toward the car mission.
  stop = true;
  // The Vont manager's share of the end: its clock, spawning and shots stop.
  if (Vont_GameManager* vm = vontManager()) {
    if (won)
      vm->GameWinDelay();
    else
      vm->GameLoseDelay();
  }
  if (UIManager* ui = UIManager::instance) ui->startGameOver(won ? "won" : "lost", won ? 0.0f : 2.0f);
}

// ---- score and notices

void FreeModeManager::ScoreText(int score) {
  // The health notice gives way to the score popup.
  setActive(healthText, false);
  // The total grows even in a scene without a popup; scoreText matters only for the display.
  totalScore += score;
  showTotalScore();
  if (scoreText) {
    if (auto* text = findOn<engine::Text>(scoreText)) text->text = "+" + std::to_string(score);
    scoreText->setActive(true);
  }
  invoke("DisableScoreText", kScorePopupTime);
}

void FreeModeManager::DisableScoreText() { setActive(scoreText, false); }

void FreeModeManager::HealthText() {
  setActive(healthText, true);
  // Dropping the pending switch-off restarts the delay: called again after 1 s, the notice stays
  // until 2.5 s after the first call, not 1.5 s.
  cancelInvoke("DisableHealth");
  invoke("DisableHealth", kNoticeTime);
}

void FreeModeManager::DisableHealth() { setActive(healthText, false); }

void FreeModeManager::CivilianText() {
  setActive(civilianDeath, true);
  cancelInvoke("CivilianTextDisable");
  invoke("CivilianTextDisable", kNoticeTime);
}

void FreeModeManager::CivilianTextDisable() { setActive(civilianDeath, false); }

void FreeModeManager::PlayCheckPointSound() {
  if (myAudio && checkpointClip) myAudio->playOneShot(checkpointClip);
}

// ---- timed boosts and the siren

void FreeModeManager::EnableGuns(engine::SceneObject* /*other*/) {
  for (auto& gun : weapons) setActive(gun, true);
  // The time is renewed, not added: guns enabled again at 10 s go off at 25 s, where the first
  // call alone would have ended them at 15 s.
  cancelInvoke("DisableGuns");
  invoke("DisableGuns", kGunsTime);
}

void FreeModeManager::DisableGuns() {
  for (auto& gun : weapons) setActive(gun, false);
}

void FreeModeManager::EnableNOS() {
  setActive(_nosBtn, true);
  // Renewed in the same way as the guns, so an earlier switch-off cannot cut a fresh boost short.
  cancelInvoke("DisableNOS");
  invoke("DisableNOS", kNosTime);
}

void FreeModeManager::DisableNOS() {
  // The controller gets its release before the button is hidden, because a button that vanishes
  // while held may not report one itself.
  callByName(_nosBtn, "NOS_Controller", "_mouseUp");
  setActive(_nosBtn, false);
}

// A second registered name for OnSiren, with the same effect.
void FreeModeManager::PLayPoliceSiren() { OnSiren(); }

void FreeModeManager::OnSiren() { enableIf(policeSiren.get(), true); }

void FreeModeManager::OffSiren() { enableIf(policeSiren.get(), false); }

// ---- form switch

void FreeModeManager::TransformCurrentPlayer(int index) {
  engine::SceneObject* next = elementAt(players, index);
  // An empty entry in players ends here just like an index out of range. Nothing has been switched
  // off yet, so the current form stays in play.
  if (!next) {
    engine::log::error("FreeModeManager: TransformCurrentPlayer(" + std::to_string(index) + "): players holds " +
                       std::to_string(players.size()) + " forms");
    return;
  }
  if (minimap) minimap->setTarget(next);
  if (fader) fader->fadeIn(kFadeInTime);
  engine::SceneObject* previous = activePlayer;
  // The old form, camera and controls go off before the new ones come on. In this order, choosing
  // the current form again just turns it off and back on; the reverse order would leave it off.
  setActive(previous, false);
  setActive(activeCamera, false);
  setActive(activeCanvas, false);
  // The new form is placed before it is switched on, so it does not show up at its old spot first.
  // It takes the full position but only the heading of the previous form.
  if (previous && previous != next) next->setPositionAndRotation(previous->position(), headingOf(previous->rotation()));
  engine::SceneObject* camera = elementAt(playerCameras, index);
  engine::SceneObject* canvas = elementAt(controlsCanvas, index);
  next->setActive(true);
  setActive(canvas, true);
  setActive(camera, true);
  if (fader) fader->fadeOut(kFadeOutTime);
  activePlayer = next;
  activeCanvas = canvas;
  activeCamera = camera;
  // Called last, when activePlayer and its camera and controls are already updated, so anything
  // that asks this manager during the call gets the new form.
  if (Vont_GameManager* vm = vontManager()) vm->adoptFreeRoamForm(next);
}

void FreeModeManager::adoptForm(engine::SceneObject* form, engine::SceneObject* camera, engine::SceneObject* canvas) {
  // The camera and canvas go off only if they differ from the incoming ones; a camera shared by
  // both forms would otherwise be lost. Nothing is switched on here, and the Vont manager is not
  // called back, so a switch cannot bounce between the two managers.
  if (activeCamera && activeCamera.get() != camera) activeCamera->setActive(false);
  if (activeCanvas && activeCanvas.get() != canvas) activeCanvas->setActive(false);
  activePlayer = form;
  activeCamera = camera;
  activeCanvas = canvas;
  if (minimap) minimap->setTarget(form);
}

}  // namespace vont
