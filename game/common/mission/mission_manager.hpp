#pragma once
// The mission core that every mission game's manager derives from: one per
// gameplay scene. It activates the selected level root, walks the level's chain
// of objectives behind the advance latch, reports sub-objectives, keeps the
// player's health with its death latch and ends the level exactly once, hands the
// player from vehicle to vehicle and switches the siren and the minimap target.
//
// Shared code (triggers, enemies, shots, cameras) reaches the scene's mission
// through MissionManager::current(); a game's own classes use its manager's
// `instance`. What differs between games (vehicle kinds, camera rigs, control
// sets, the sub-objective call and its delay, what ends a level) is supplied by
// the derived manager through the virtual steps below.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/level_stats_base.hpp"
#include "kits/common/active_player.hpp"
#include "kits/minimap/minimap.hpp"

namespace common {

class MissionLevelTimer;
class MissionUI;

class MissionManager : public engine::Behaviour, public kits::ActivePlayerSource {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  // The mission manager of the running gameplay scene, or null.
  static MissionManager* current() { return current_.get(); }

  ObjectRef levels;  // child i is the root of level i+1
  ObjectRef activeLevel;
  ObjectList objectives;
  ObjectList objVehicle;
  ObjectRef activeObjective;
  ObjectRef activePlayer;
  int objCount = 0;
  int objLength = 0;
  int levelno = 0;
  int levelForGA = 0;
  bool updateOnce = true;  // advance latch of the objective chain
  bool gameOver = false;
  float TargetTime = 0;
  bool carAudio = false;
  int parkCount = 0;
  bool transformedOnce = false;
  ObjectRef dummyTruck;
  ObjectList controllers;  // on-screen control sets, indexed by vehicle kind
  ObjectRef robotJoystick, planeJoystick;
  ObjectList transformations;
  int tempTrans = 0;
  engine::Ref<kits::Minimap> miniMap;
  engine::Ref<engine::AudioSource> policeSiren;
  float playerHealth = 100;
  engine::Ref<engine::Slider> HealthSlider;
  bool deadOnce = true;
  engine::TemplateRef blast;

  engine::SceneObject* activePlayerObject() override { return activePlayer.get(); }

  void onCreate() override;

  // ---- the objective chain
  // Raises the advance latch and advances: how a trigger completes its objective.
  void completeObjective();
  virtual void updateObjective();
  // A sub-objective is done: the check runs after the game's delay, by name.
  void WaitUpdateSubObj();
  // The next sub-objective of the active objective, or the chain advances.
  void updateSubObj();

  // ---- health and the end of the level
  virtual void ReducePlayerHealth(float damage);
  // The player's death as the level shows it: the robot plays "Dead", a vehicle
  // blows up.
  void showPlayerDeath();
  void GameWinDelay();
  void GameLoseDelay();
  // The level has ended (won or lost); later ends are ignored.
  bool levelEnded() const { return levelEnded_; }

  // ---- briefing, timer, siren, minimap
  void StartTimerNow();
  void DelayCharacterAppear();
  void PLayPoliceSiren();
  void OnSiren();
  void OffSiren();
  void ChangeMapTarget();
  void DisAbleAllPlayers();

  // ---- control sets: hides every set and the joystick images
  virtual void deActiveControllers();
  // Shows the control set of the active player's kind.
  virtual void setControllers() = 0;
  // Takes the controls from the player before a vehicle change.
  virtual void DisablePlayerControls() = 0;
  // Hands the player to the vehicle of objective objCount.
  virtual void updateVehicle() = 0;

  // Whether the scene plays the objective chain (a free-roam scene does not).
  virtual bool playsObjectives() const { return true; }

  // The running level's record, timer and UI manager, found by the game.
  virtual MissionLevelStats* missionStats() const = 0;
  virtual MissionLevelTimer* missionTimer() const = 0;
  virtual MissionUI* missionUI() const = 0;

  // Element k of objectives / objVehicle, or null (logged) when the level data
  // has none.
  engine::SceneObject* objectiveAt(int k) const;
  engine::SceneObject* vehicleFor(int k) const;
  // Element `index` of controllers, or null.
  engine::SceneObject* controlSet(size_t index) const;

  // Registers the shared fields and methods under their common names.
  template <class T>
  static void describe(engine::TypeBuilder<T>& type);

 protected:
  // levelno = the index stored under the game's key; an index without a level
  // root is logged and plays the first level.
  void selectLevel(int stored);
  // Activates the root of level levelno and takes the objectives of its record.
  // Returns the record, or null (logged).
  MissionLevelStats* activateLevelRoot();
  // Objective objCount (the first) becomes the active objective; objLength is
  // counted and carAudio cleared until the timer starts.
  void activateFirstObjective();
  // The level's briefing: the story box for level index 0, otherwise the
  // instruction box; the time limit from the record; the other vehicles muted;
  // the analytics text levelPrefix + level number + " Started".
  void openBriefing(std::string_view levelPrefix);
  // objVehicle from the record; the vehicle of objective objCount becomes the
  // active player; the carrier truck of the level is looked up (and shown when
  // the level uses it).
  void takeFirstVehicle();

  // The first steps of a vehicle switch to `next` (the vehicle of objective
  // objCount) from `previous`: the previous vehicle's engine sound is switched
  // off (its engine-sound behaviour `previousSound`, if it has one, and its
  // sound source), or a plane left behind is muted and put away; `next` becomes
  // the active player (put away again after a plane: its control set brings it
  // back); after a transformation the previous form is put away and the next
  // stands where it stood.
  void handOverVehicle(engine::SceneObject* previous, engine::SceneObject& next, engine::Behaviour* previousSound);
  // A car's engine-sound behaviour and its sound source, switched together.
  static void switchEngineSound(engine::SceneObject* car, engine::Behaviour* sound, bool on);

  // What the robot does when it dies ("Dead" trigger); a vehicle blows up instead.
  virtual bool playerIsWalkingRobot(const engine::SceneObject& player) const;
  // Shows the end of the level; the core calls it once per level.
  virtual void endLevel(bool won) = 0;
  // Whether deActiveControllers leaves the joystick images alone.
  virtual bool keepsJoystickImages() const { return false; }

  // The delayed call WaitUpdateSubObj schedules and its delay in seconds.
  std::string subObjectiveCall = "updateSubObj";
  float subObjectiveDelay = 1.0f;

 private:
  void finishLevel(bool won);
  // The registered type name, for log lines.
  std::string label() const;

  static inline engine::Ref<MissionManager> current_;
  bool levelEnded_ = false;
};

template <class T>
void MissionManager::describe(engine::TypeBuilder<T>& type) {
  using M = MissionManager;
  type.field("levels", memberOf<T>(&M::levels))
      .field("activeLevel", memberOf<T>(&M::activeLevel))
      .field("objectives", memberOf<T>(&M::objectives))
      .field("objVehicle", memberOf<T>(&M::objVehicle))
      .field("activeObjective", memberOf<T>(&M::activeObjective))
      .field("activePlayer", memberOf<T>(&M::activePlayer))
      .field("objCount", memberOf<T>(&M::objCount))
      .field("objLength", memberOf<T>(&M::objLength))
      .field("levelno", memberOf<T>(&M::levelno))
      .field("levelForGA", memberOf<T>(&M::levelForGA))
      .field("updateOnce", memberOf<T>(&M::updateOnce))
      .field("gameOver", memberOf<T>(&M::gameOver))
      .field("TargetTime", memberOf<T>(&M::TargetTime))
      .field("carAudio", memberOf<T>(&M::carAudio))
      .field("parkCount", memberOf<T>(&M::parkCount))
      .field("transformedOnce", memberOf<T>(&M::transformedOnce))
      .field("dummyTruck", memberOf<T>(&M::dummyTruck))
      .field("controllers", memberOf<T>(&M::controllers))
      .field("robotJoystick", memberOf<T>(&M::robotJoystick))
      .field("planeJoystick", memberOf<T>(&M::planeJoystick))
      .field("transformations", memberOf<T>(&M::transformations))
      .field("tempTrans", memberOf<T>(&M::tempTrans))
      .field("miniMap", memberOf<T>(&M::miniMap))
      .field("policeSiren", memberOf<T>(&M::policeSiren))
      .field("playerHealth", memberOf<T>(&M::playerHealth))
      .field("HealthSlider", memberOf<T>(&M::HealthSlider))
      .field("deadOnce", memberOf<T>(&M::deadOnce))
      .field("blast", memberOf<T>(&M::blast));
  type.method("updateObjective", memberOf<T>(&M::updateObjective))
      .method("StartTimerNow", memberOf<T>(&M::StartTimerNow))
      .method("DelayCharacterAppear", memberOf<T>(&M::DelayCharacterAppear))
      .method("GameWinDelay", memberOf<T>(&M::GameWinDelay))
      .method("GameLoseDelay", memberOf<T>(&M::GameLoseDelay))
      .method("ReducePlayerHealth", memberOf<T>(&M::ReducePlayerHealth))
      .method("PLayPoliceSiren", memberOf<T>(&M::PLayPoliceSiren))
      .method("OnSiren", memberOf<T>(&M::OnSiren))
      .method("OffSiren", memberOf<T>(&M::OffSiren))
      .method("ChangeMapTarget", memberOf<T>(&M::ChangeMapTarget))
      .method("DisAbleAllPlayers", memberOf<T>(&M::DisAbleAllPlayers))
      .method("deActiveControllers", memberOf<T>(&M::deActiveControllers))
      .method("DisablePlayerControls", memberOf<T>(&M::DisablePlayerControls))
      .method("updateVehicle", memberOf<T>(&M::updateVehicle));
}

}  // namespace common
