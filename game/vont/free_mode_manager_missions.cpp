// FreeModeManager: the car mission and the coin missions with their timer,
// panels, counters and map markers, and the rewarded continue of a failed one.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/services/ads.hpp"
#include "game/common/call_by_name.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/common/scene_ui.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace vont {

using namespace common;

namespace {

// Runs the free-roam missions, the car mission and the coin trails, from offer to completion or
// failure. Accepting sets isMissionAssigned and isCarMission, hides the map markers and starts the
// clock; tickMissionTimer then counts down and calls MissionFailed below zero. isCarMission
// decides what guideTarget points at and which clock a rewarded video restarts. A failed mission
// stays assigned until its dialog is closed, so that the video can resume it. For a coin trail,
// currentCointController selects the entry of coinsMissions and must be set before the offer panel
// opens.
constexpr int kClosedFailedAdvert = 2, kCompletedAdvert = 3;
constexpr float kRewardedNoticeTime = 2;

// Random whole seconds for a car mission and for a coin trail.
float carMissionTime() { return static_cast<float>(engine::Random::global().range(120, 240)); }
float coinMissionTime() { return static_cast<float>(engine::Random::global().range(60, 120)); }

// Panels are reached through their labels: showTimerPanel and showCounterPanel switch the label's
// direct parent, so moving a label under another object changes what gets hidden.
engine::SceneObject* parentOf(const engine::Ref<engine::Text>& text) {
  return text ? text->object().parent() : nullptr;
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Cuts off the fraction and pads to two places: 7.9 gives "07". A value of -1 would come out as
// "0-1", so the timer has to clamp before it formats.
std::string twoDigits(float v) {
  const int n = static_cast<int>(v);
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

// With 125.4 seconds left, floor(2.09) gives 2 minutes and floor(5.4) gives 5 seconds, shown as
// "02:05".
void FreeModeManager::tickMissionTimer(float dt) {
  if (!isMissionAssigned || stop) return;
  timeLeft -= dt;
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
  // A time just below zero floors to -1 minutes, while exactly 0 still shows "00:00" and runs on.
  // Setting stop makes the next tick return early, so the mission fails once and not on each
  // frame; zeroing both parts keeps negative numbers out of the text.
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
    MissionFailed();
  }
  minuteText = twoDigits(minutes);
  secondsText = twoDigits(seconds);
  setText(timerText, minuteText + ":" + secondsText);
}

void FreeModeManager::showTotalScore() { setText(totalScoreText, std::to_string(totalScore)); }

void FreeModeManager::updateEnemyScore() { setText(enemyCounter, std::to_string(enemyCount)); }

// Writes the same label as updateEnemyScore but from another count, so the last call wins. Coin
// trails use it too, through CollectPickup::collectAmmo.
void FreeModeManager::showCarMissionCount() { setText(enemyCounter, std::to_string(currentCount)); }

// ---- panels

void FreeModeManager::setMissionIcons(bool shown) {
  for (auto& icon : missionIcon) setActive(icon, shown);
}

void FreeModeManager::setCounters(const std::string& current, const std::string& total) {
  setText(enemyCounter, current);
  setText(totalCounter, total);
}

void FreeModeManager::showTimerPanel(bool shown) { setActive(parentOf(timerText), shown); }

void FreeModeManager::showCounterPanel(bool shown) { setActive(parentOf(enemyCounter), shown); }

// ---- car mission

void FreeModeManager::EnableMissionPanel() { setActive(missionPanel, true); }

// currentCount is not cleared here: the "0" written to the counter is right only because
// MissionComplete, DisableMission and MissionFailedClickClose leave the count at 0.
void FreeModeManager::AcceptMission() {
  setActive(missionPanel, false);
  setActive(elementAt(missionIcon, 0), true);
  setCounters("0", std::to_string(kCarMissionKills));
  isMissionAssigned = true;
  isCarMission = true;
  DisableMissionsParticles();
  StartTimer(carMissionTime());
}

void FreeModeManager::MissionComplete() {
  // A completed mission is over: its clock stops and further kills score
  // points instead of completing it again; the dialog's OK clears the rest.
  if (!carMissionAssigned()) return;
  isCarMission = false;
  stop = true;
  currentCount = 0;
  setCounters("0", "0");
  showTimerPanel(false);
  showCounterPanel(false);
  setMissionIcons(false);
  EnableMissionsParticles();
  setActive(missionComplete, true);
  totalScore += kCarMissionPoints;
  showTotalScore();
}

void FreeModeManager::DisableMission() {
  setActive(missionComplete, false);
  isMissionAssigned = false;
  isCarMission = false;
  currentCount = 0;
  enemyCount = kCarMissionKills;
  showCounterPanel(false);
  showTimerPanel(false);
  showInterstitialOnPhones(kCompletedAdvert);
}

void FreeModeManager::DeclineMission() {
  EnableMissionsParticles();
  isMissionAssigned = false;
  isCarMission = false;
  setActive(missionCoinPanel, false);
  setActive(missionPanel, false);
}

// ---- coin missions

namespace {

// "m:ss", as the offer reads.
std::string offerClock(float seconds) {
  const int s = static_cast<int>(seconds);
  return std::to_string(s / 60) + ":" + twoDigits(static_cast<float>(s % 60));
}

}  // namespace

// The offer names the clock the trail will run on if accepted, and the coins it lays.
void FreeModeManager::EnableCoinMissionPanel() {
  // The clock is drawn now and kept, so that the text and the accepted mission agree: a draw of 95
  // reads "1:35", and AcceptCoinMission then starts the timer with 95 seconds.
  offeredCoinTime_ = coinMissionTime();
  setActive(missionCoinPanel, true);
  engine::SceneObject* trailObject = elementAt(coinsMissions, currentCointController);
  auto* trail = trailObject ? trailObject->get<CoinMissionController>() : nullptr;
  if (trail && missionCoinText)
    missionCoinText->text =
        "Collect all " + std::to_string(trail->counter) + " coins in " + offerClock(offeredCoinTime_) + ".";
}

// Picks the object to guide the player to: none in a car mission, the coin laid by the current
// trail in a coin mission, and otherwise the nearest active marker. The result is also null when
// that trail has no coin out, no marker is active or there is no active player.
engine::SceneObject* FreeModeManager::guideTarget() const {
  if (isMissionAssigned) {
    if (isCarMission || currentCointController < 0) return nullptr;
    engine::SceneObject* trailObject = elementAt(coinsMissions, currentCointController);
    auto* trail = trailObject ? trailObject->get<CoinMissionController>() : nullptr;
    if (!trail) return nullptr;
    for (auto* coin : world().findObjectsOfType<CollectPickup>())
      if (coin->trail.get() == trail) return &coin->object();
    return nullptr;
  }
  engine::SceneObject* player = activePlayer.get();
  engine::SceneObject* best = nullptr;
  float bestDistance = 0;
  for (auto& marker : missionsParticles) {
    if (!marker || !marker->activeInHierarchy() || !player) continue;
    const float d = glm::distance(marker->position(), player->position());
    if (!best || d < bestDistance) {
      best = marker.get();
      bestDistance = d;
    }
  }
  return best;
}

engine::SceneObject* FreeModeManager::coinMission(int index) const {
  engine::SceneObject* trail = elementAt(coinsMissions, index);
  if (!trail)
    engine::log::error("FreeModeManager: no coin trail " + std::to_string(index) + " (coinsMissions holds " +
                       std::to_string(coinsMissions.size()) + ")");
  return trail;
}

void FreeModeManager::AcceptCoinMission() {
  // The trail is looked up before any mission state changes, so a missing one just closes the
  // offer and starts neither a mission nor a clock.
  engine::SceneObject* trail = coinMission(currentCointController);
  if (!trail) {
    setActive(missionCoinPanel, false);
    return;
  }
  isMissionAssigned = true;
  isCarMission = false;
  StartTimerCoins(offeredCoinTime_ > 0 ? offeredCoinTime_ : coinMissionTime());
  offeredCoinTime_ = 0;
  callByName(trail, "CoinMissionController", "coinInitializer");
  setActive(elementAt(missionIcon, 1), true);
  DisableMissionsParticles();
  setActive(missionCoinPanel, false);
}

void FreeModeManager::RejectCoinMission() { setActive(missionCoinPanel, false); }

void FreeModeManager::MissionCoinComplete() {
  EnableMissionsParticles();
  showTimerPanel(false);
  showCounterPanel(false);  // as after a car mission: no "0 / 0" over the completed dialog
  setMissionIcons(false);
  // Unlike MissionComplete, this unassigns the mission at once, and that alone halts
  // tickMissionTimer; stop is left as it was.
  isMissionAssigned = false;
  currentCount = 0;
  setCounters("0", "0");
  setActive(missionComplete, true);
  totalScore += kCoinMissionPoints;
  showTotalScore();
}

void FreeModeManager::OkButtonCoinMission() {
  isMissionAssigned = false;
  setActive(missionComplete, false);
  setMissionIcons(false);
  setCounters("0", "0");
}

// ---- timer and failure

void FreeModeManager::StartTimer(float from) {
  showCounterPanel(true);
  showTimerPanel(true);
  totalTime = from;
  // tickMissionTimer stays idle while stop is set, so a restart after a failure depends on
  // clearing it here.
  stop = false;
  timeLeft = from;
}

void FreeModeManager::StartTimerCoins(float from) { StartTimer(from); }

// The counter stays as the mission left it ("4 / 6"): the failed dialog shows
// how far it got, and a watched video goes on from there.
void FreeModeManager::MissionFailed() {
  // isMissionAssigned, isCarMission and currentCount are left as they are, because
  // rewardVideoComplete needs them to resume the mission. MissionFailedClickClose clears them if
  // the player gives up.
  showTimerPanel(false);
  setActive(missionOver, true);
  setMissionIcons(false);
}

void FreeModeManager::MissionFailedClickClose() {
  EnableMissionsParticles();
  showCounterPanel(false);
  showTimerPanel(false);
  setActive(missionOver, false);
  isMissionAssigned = false;
  isCarMission = false;
  currentCount = 0;
  enemyCount = kCarMissionKills;
  setCounters("0", "0");
  setMissionIcons(false);
  showInterstitialOnPhones(kClosedFailedAdvert);
}

// ---- markers

void FreeModeManager::DisableMissionsParticles() {
  for (auto& marker : missionsParticles) {
    if (!marker) continue;
    engine::log::info(marker->name);
    if (auto* m = findOn<kits::MinimapMarker>(marker)) m->hide();
    marker->setActive(false);
  }
}

void FreeModeManager::EnableMissionsParticles() {
  for (auto& marker : missionsParticles) {
    if (!marker) continue;
    marker->setActive(true);
    if (auto* m = findOn<kits::MinimapMarker>(marker)) m->show();
  }
}

// ---- rewarded continue

void FreeModeManager::ShowRewardedVideo() {
  if (engine::ads::rewardedVideoAvailable(kRewardedPlacement)) {
    engine::ads::showRewardedVideo(kRewardedPlacement);
    return;
  }
  setActive(rewardedUnable, true);
  // A second press drops the pending hide and starts the two seconds anew: pressed at 0 and at 1.5
  // s, the notice goes at 3.5 s instead of 2 s.
  cancelInvoke("DisableRewarded");
  invoke("DisableRewarded", kRewardedNoticeTime);
}

void FreeModeManager::DisableRewarded() { setActive(rewardedUnable, false); }

void FreeModeManager::rewardVideoComplete() {
  // The video continues the mission that failed: its dialog goes, its clock
  // starts again with the time of its kind.
  if (!isMissionAssigned || runEnded_) return;
  setActive(missionOver, false);
  if (isCarMission) {
    setActive(elementAt(missionIcon, 0), true);
    // Draws a fresh random length, as no time was left. StartTimer also shows the timer panel that
    // MissionFailed hid.
    StartTimer(carMissionTime());
  } else {
    setActive(elementAt(missionIcon, 1), true);
    StartTimerCoins(coinMissionTime());
  }
}

}  // namespace vont
