#pragma once
// The Orvex manager: one per gameplay scene, reached through `instance`. It
// activates the level the menu selected (1-based "Orvex_CurrentLevel"), shows the
// mission dialog, starts the level clock, walks the level's objectives one after
// another and hands the player from vehicle to vehicle. Orvex tells its vehicles
// by the name of their scene object ("Jeep1", "Plane", "Robot1", ...), not by the
// kit they carry. It plays the robot transformations of levels 5 and 7, picks the
// camera for the current vehicle and ends the level once.
//
// On the mission core it takes the level roots, the minimap, the siren, the one
// end of a level and the kits' active player; the chain is its own (no advance
// latch: a completion calls updateObjective directly).

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/ui/text.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace orvex {

class Orvex_LevelStats;
class Orvex_Timer;
class Orvex_UIManager1;

class Orvex_GameManager : public common::MissionManager {
 public:
  static inline engine::Ref<Orvex_GameManager> instance;

  // The level clock's length before fuel upgrades, and what each bought fuel
  // level adds to it.
  static constexpr float kBaseLevelTime = 300;
  static constexpr float kTimePerFuelLevel = 60;
  static constexpr int kMaxFuelLevel = 3;

  Orvex_GameManager();

  // ---- set in the scene (levels, miniMap, transformations, policeSiren: the core's)
  ObjectRef mainCam;  // carries the car camera, Orvex_CameraSmoothFollow and the smooth-follow camera
  ObjectRef missionDailog;
  engine::Ref<engine::Text> missionText;
  engine::SoundClipRef ringSound, transformSound, bulletHitSound;
  ObjectRef truck;      // carries the dummy jeeps in levels 1 and 10 (see carrier())
  ObjectRef dumyPlane;  // hidden at start in levels 3 and 11
  std::vector<engine::TemplateRef> dumyJeeps;  // 0 replaces "Jeep1", 1 replaces "Jeep2"
  ObjectList playerControlles;  // 0 car, 1 plane, 2 robot, 3 shown with the plane and the robot
  ObjectList robots;            // walking robots, by objective number
  ObjectRef transformBtn;
  ObjectRef shootingModeBtn;
  engine::Ref<engine::Text> txt_Level;
  ObjectRef pnl_txt_Level;

  // ---- run time (gameOver, objectives: the core's)
  ObjectRef player;  // the scene object the player controls now
  engine::Ref<Orvex_LevelStats> levelStats;
  engine::Ref<Orvex_Timer> TimerRef;
  engine::Ref<Orvex_UIManager1> UIRef;
  engine::Ref<engine::AudioSource> myAudio;
  int currentObjective = -1;
  int currentLevel = 0;  // the selected level number minus 1
  bool callOnce = true;  // cleared by the first GameOver
  std::string missionDesc;
  int robotNumb = -1;  // the last reverse transformation started in level 7
  bool activeWeapon = true, callHealthOnce = true;  // kept for scenes; read by nothing

  // ---- engine hooks
  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

  // ---- the objective chain
  void updateObjective() override;
  void updateSubObjective();
  void checkAfterWait();
  void UpdateObjectiveAfterDelay();

  // ---- transformations (levels 5 and 7)
  void TransformRobot();
  void TransformHappenToRobot();
  void TransformHappenToCar();

  // ---- vehicles, cameras, control sets
  void ChangeTarget(engine::SceneObject* newTarget);
  void SetVehicles();
  void ResetCam();
  void ResetControles();
  void IncreaseDrag();

  // ---- the end of the level
  void GameOver(int status);
  void WinDelay();
  void LoseDelay();

  // ---- sounds and the mission dialog
  void PlayRingSound();
  void PlayBulletHitSound();
  // Types the mission text and slows the world; the dialog shows at once, or,
  // while level 1's story is to be read, once the story closes: the story's box
  // drawn over the mission's left the mission text showing through it.
  void ActiveMissionDailog();
  void DeActiveMissionDailog();
  // Shows the mission dialog held back behind the story, if it was.
  void ShowHeldBackMission();

  // The level number being played, 1 to 12.
  int level() const { return currentLevel + 1; }
  // Whether `o` is the scene object the player controls now.
  bool isPlayer(const engine::SceneObject* o) const { return o && o == player.get(); }
  // The level clock's length for the fuel levels bought (0 to 3).
  static float levelTimeFor(int fuelLevel);
  // What the content checker refuses: level 5 without a robot and a figure for
  // each objective that transforms, level 7 without a figure for each reverse
  // transformation, levels 3 and 11 of several objectives without a third
  // vehicle. Empty when the scene is fine.
  std::string sceneProblem() const;

  // ---- the core's view of the level
  engine::SceneObject* activePlayerObject() override { return player.get(); }
  void setControllers() override {}
  void DisablePlayerControls() override {}
  void updateVehicle() override {}
  common::MissionLevelStats* missionStats() const override;
  common::MissionLevelTimer* missionTimer() const override;
  common::MissionUI* missionUI() const override { return nullptr; }

 protected:
  void endLevel(bool won) override;

 private:
  const ObjectList& vehicles() const;  // the level's playerVehicles
  // The truck the left jeeps ride on and whose ramp goes: the level's own "Truck"
  // among its vehicles, else `truck`. Each level root carries its own truck, and
  // `truck` (one object) can only be one of them.
  engine::SceneObject* carrier() const;
  // Element k of a table of the scene, or null with the error logged: the step
  // that needs it is skipped.
  engine::SceneObject* tableElement(const ObjectList& table, std::string_view name, int k) const;
  // The entry and leave steps, by the player's name.
  void enterFirst();
  void enterLater();
  void leave(engine::SceneObject* old);
  void carEntry();
  void followEntry();  // the follow camera on the player, and the transform button
  void followCamera(engine::SceneObject* target);
  void robotCameraAt(int k);
  bool transformShown() const;
  bool missionHeldBack_ = false;
};

}  // namespace orvex
