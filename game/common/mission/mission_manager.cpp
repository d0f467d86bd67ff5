/*
 * Runs a mission level from its stored number to a win or loss. The set-up steps pick the level
 * root, copy its objectives and vehicles, and open the briefing; afterwards the chain moves on
 * through updateObjective, with objCount as the shared index into both lists. Triggers in the
 * scene reach the manager through current_. Winning and losing both pass through finishLevel,
 * which lets only the first result through to the game's endLevel.
 */
#include "game/common/mission/mission_manager.hpp"

#include <string>
#include <typeindex>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/analytics.hpp"
#include "game/common/mission/level_timer_base.hpp"
#include "game/common/mission/mission_ui.hpp"
#include "game/common/mission/player_forms.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace common {

// The manager created last becomes the current one.
void MissionManager::onCreate() { current_ = this; }

std::string MissionManager::label() const {
  // typeid on the object gives the derived game's class, so messages carry that game's registered
  // name.
  const engine::TypeInfo* info = engine::Registry::get().find(std::type_index(typeid(*this)));
  return info ? info->name : "mission manager";
}

void MissionManager::selectLevel(int stored) {
  levelno = stored;
  const int roots = levels ? static_cast<int>(levels->childCount()) : 0;
  // Valid numbers run from 0 to roots - 1: with 10 levels a stored 10 falls back to 0.
  if (levelno < 0 || levelno >= roots) {
    engine::log::error(label() + ": stored level " + std::to_string(levelno) +
                       " has no level root (" + std::to_string(roots) + " levels); playing the first level");
    levelno = 0;
  }
}

MissionLevelStats* MissionManager::activateLevelRoot() {
  // Relies on selectLevel having brought levelno into range first.
  activeLevel = levels ? levels->child(static_cast<size_t>(levelno)) : nullptr;
  setActive(activeLevel, true);
  MissionLevelStats* stats = activeLevel ? activeLevel->get<MissionLevelStats>() : nullptr;
  if (!stats) {
    engine::log::error(label() + ": level " + std::to_string(levelno + 1) + " has no level record");
    // Emptied so that objectives of another level cannot linger when the record is absent.
    objectives.clear();
  } else {
    objectives = stats->objectives;
  }
  return stats;
}

void MissionManager::activateFirstObjective() {
  activeObjective = objectiveAt(objCount);
  setActive(activeObjective, true);
  // The chain's end is measured against this count, so objectives must be filled before this runs.
  objLength = static_cast<int>(objectives.size());
  carAudio = false;
}

void MissionManager::openBriefing(std::string_view levelPrefix) {
  MissionUI* ui = missionUI();
  // The story opens the first level; a retry goes straight to the briefing.
  const bool retry = MissionUI::takeRetry();
  if (ui) {
    if (levelno != 0 || retry)
      ui->showInstructions();
    else
      ui->ShowStory();
  }
  // Only kept here; the clock starts with it in StartTimerNow.
  if (const MissionLevelStats* stats = missionStats()) TargetTime = stats->levelTime;
  if (ui) ui->StopOtherVehiclesSounds();
  levelForGA = levelno + 1;
  engine::analytics::progressionEvent(engine::analytics::Status::start,
                                      std::string(levelPrefix) + std::to_string(levelForGA) + " Started");
}

void MissionManager::takeFirstVehicle() {
  MissionLevelStats* stats = missionStats();
  // vehicleFor reads this copy, so it has to be taken before the lookup below.
  if (stats) objVehicle = stats->objVehicles;
  activePlayer = vehicleFor(objCount);
  setActive(activePlayer, true);
  dummyTruck = childAt(activeLevel, {0, 0});
  if (stats && stats->loadVehicle) setActive(dummyTruck, true);
}

void MissionManager::handOverVehicle(engine::SceneObject* previous, engine::SceneObject& next,
                                     engine::Behaviour* previousSound) {
  // A given sound means the old vehicle stays in the scene with its engine silenced; without one,
  // an aeroplane is muted and switched off.
  if (previousSound) {
    switchEngineSound(previous, previousSound, false);
  } else if (previous && previous->get<kits::AeroplaneAudio>()) {
    muteAeroplane(previous, true);
    previous->setActive(false);
  }

  activePlayer = &next;
  next.setActive(true);
  // After a plane the next player stays hidden; DelayCharacterAppear can switch it on later.
  if (isPlane(previous)) next.setActive(false);

  // A transformation is one vehicle changing form, so the new form takes over the old one's place
  // and rotation. The flag is used up by a single handover.
  if (transformedOnce) {
    transformedOnce = false;
    if (previous) {
      previous->setActive(false);
      next.setPositionAndRotation(previous->position(), previous->rotation());
    }
  }
}

void MissionManager::switchEngineSound(engine::SceneObject* car, engine::Behaviour* sound, bool on) {
  if (!car || !sound) return;
  sound->setEnabled(on);
  enableIf(car->get<engine::AudioSource>(), on);
}

void MissionManager::DelayCharacterAppear() {
  activePlayer = vehicleFor(objCount);
  setActive(activePlayer, true);
}

void MissionManager::completeObjective() {
  // Raising the latch first makes this call advance by itself, whereas a bare updateObjective
  // needs it raised beforehand.
  updateOnce = true;
  updateObjective();
}

// Each pass closes objective objCount - 1 and opens objCount. With three objectives the count goes
// 1, 2, 3, and reaching 3 wins the level.
void MissionManager::updateObjective() {
  if (!updateOnce || !playsObjectives()) return;
  // Lowered before any other work, so a second call does nothing until the latch is raised again.
  updateOnce = false;
  objCount += 1;
  engine::trace::objective(levelno + 1, objCount);
  const MissionLevelStats* stats = missionStats();
  const bool switchVehicles = stats && stats->updateVehicle;
  // Controls go off while activePlayer is still the old vehicle; updateVehicle comes later.
  if (switchVehicles) DisablePlayerControls();

  if (engine::SceneObject* finished = objectiveAt(objCount - 1)) {
    if (auto* marker = finished->get<kits::MinimapMarker>()) marker->hide();
    finished->setActive(false);
  }
  if (objCount >= objLength) {
    deActiveControllers();
    GameWinDelay();
    return;
  }
  activeObjective = objectiveAt(objCount);
  setActive(activeObjective, true);
  if (switchVehicles) {
    // The vehicle changes first, so that setControllers runs with the new objective's player in
    // place.
    updateVehicle();
    setControllers();
  }
}

void MissionManager::WaitUpdateSubObj() {
  if (playsObjectives()) invoke(subObjectiveCall, subObjectiveDelay);
}

void MissionManager::updateSubObj() {
  // Tested again because the game may have left play during the delay.
  if (!playsObjectives()) return;
  // An objective with children opens its first one and the chain waits; one without children is
  // complete, so the chain advances.
  if (activeObjective && activeObjective->childCount() > 0) {
    activeObjective->child(0)->setActive(true);
    return;
  }
  updateOnce = true;
  deActiveControllers();
  updateObjective();
}

void MissionManager::StartTimerNow() {
  // TargetTime comes from openBriefing, which must have run before.
  if (MissionLevelTimer* timer = missionTimer()) timer->StartTimer(TargetTime);
  if (MissionUI* ui = missionUI()) ui->ResumeAllAudios();
  carAudio = true;
}

void MissionManager::finishLevel(bool won) {
  if (levelEnded_) return;
  // Set before endLevel, so a result arriving from within that call or later is ignored.
  levelEnded_ = true;
  endLevel(won);
}

void MissionManager::GameWinDelay() { finishLevel(true); }

void MissionManager::GameLoseDelay() { finishLevel(false); }

bool MissionManager::playerIsWalkingRobot(const engine::SceneObject& player) const { return isRobot(&player); }

void MissionManager::ReducePlayerHealth(float damage) {
  playerHealth -= damage;
  if (HealthSlider) HealthSlider->SetValue(playerHealth);
  // deadOnce lets one death through: further hits still lower the health and the slider but queue
  // no second loss.
  if (playerHealth > 0 || !deadOnce) return;
  deadOnce = false;
  gameOver = true;
  showPlayerDeath();
  // The loss comes 3 s after the death is shown; if the level ends in between, finishLevel drops
  // it.
  invoke("GameLoseDelay", 3.0f);
}

void MissionManager::showPlayerDeath() {
  engine::SceneObject* p = activePlayer;
  // A walking robot plays its own death animation; other players get a blast copy at their place,
  // removed after 2 s.
  if (p && playerIsWalkingRobot(*p)) {
    if (auto* animator = findOn<engine::Animator>(p)) animator->setTrigger("Dead");
  } else if (p && blast) {
    if (engine::SceneObject* copy = world().instantiate(blast.root(), p->position(), p->rotation()))
      world().destroy(*copy, 2.0f);
  }
}

void MissionManager::PLayPoliceSiren() { OnSiren(); }

void MissionManager::OnSiren() { enableIf(policeSiren.get(), true); }

void MissionManager::OffSiren() { enableIf(policeSiren.get(), false); }

void MissionManager::ChangeMapTarget() {
  if (miniMap) miniMap->setTarget(activePlayer);
}

void MissionManager::DisAbleAllPlayers() {
  for (auto& v : objVehicle) setActive(v, false);
  enableIf(object().get<engine::AudioSource>(), false);
}

void MissionManager::deActiveControllers() {
  for (auto& set : controllers) setActive(set, false);
  // Some games keep the joystick images, so only the control sets go off for them.
  if (keepsJoystickImages()) return;
  setJoystickImages(robotJoystick, false);
  setJoystickImages(planeJoystick, false);
}

engine::SceneObject* MissionManager::controlSet(size_t index) const {
  return index < controllers.size() ? controllers[index].get() : nullptr;
}

engine::SceneObject* MissionManager::objectiveAt(int k) const {
  if (k < 0 || k >= static_cast<int>(objectives.size())) {
    // Only a missing first objective is logged; other indexes out of range just give null.
    if (k == 0)
      engine::log::error(label() + ": level " + std::to_string(levelno + 1) + " has no objective");
    return nullptr;
  }
  return objectives[static_cast<size_t>(k)];
}

engine::SceneObject* MissionManager::vehicleFor(int k) const {
  if (k < 0 || k >= static_cast<int>(objVehicle.size())) {
    // Every index out of range is logged here, and callers get null as the new player.
    engine::log::error(label() + ": level " + std::to_string(levelno + 1) +
                       " has no vehicle for objective " + std::to_string(k) + " (objVehicles holds " +
                       std::to_string(objVehicle.size()) + ")");
    return nullptr;
  }
  return objVehicle[static_cast<size_t>(k)];
}

}  // namespace common
