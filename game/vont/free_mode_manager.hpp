#pragma once
// The free-roam manager: one per free-roam scene, beside the Vont manager,
// reached through `instance`. It owns the run's health and its bar, the running
// score, the car and coin missions with their timer, panels and counters, the
// timed guns and nitrous, the rewarded-video continue and the switch between
// the player's forms. Enemies, shots, pickups and hazards report to it through
// combat::FreeRoamLink or directly; kits find the current form through
// kits::ActivePlayerSource.

#include <string>
#include <vector>

#include "engine/anim/screen_fader.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/combat/free_roam_link.hpp"
#include "kits/common/active_player.hpp"
#include "kits/minimap/minimap.hpp"

namespace vont {

class FreeModeManager : public engine::Behaviour, public combat::FreeRoamLink, public kits::ActivePlayerSource {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  static inline engine::Ref<FreeModeManager> instance;

  // Car mission: kills to make, and the points of its completion and of a coin trail.
  static constexpr int kCarMissionKills = 10;
  static constexpr int kCarMissionPoints = 300;
  static constexpr int kCoinMissionPoints = 2000;
  // The rewarded video's placement.
  static constexpr int kRewardedPlacement = 0;

  // ---- forms
  ObjectList players;         // one per player form
  ObjectList controlsCanvas;  // the controls of each form (same index)
  ObjectList playerCameras;   // the camera of each form (same index)
  ObjectList missionIcon;     // 0 car mission, 1 coin mission
  ObjectRef activePlayer, activeCanvas, activeCamera;
  engine::Ref<kits::Minimap> minimap;

  // ---- missions
  bool isMissionAssigned = false;
  bool isCarMission = false;
  int enemyCount = kCarMissionKills;
  int currentCount = 0;
  engine::Ref<engine::Text> enemyCounter;  // its parent is the counter panel
  engine::Ref<engine::Text> totalCounter;
  ObjectRef missionComplete, missionOver;
  ObjectRef missionPanel, missionCoinPanel;
  // The coin dialog's line with the offered trail's coins and time.
  engine::Ref<engine::Text> missionCoinText;
  ObjectRef healthText;
  ObjectRef civilianDeath;
  ObjectRef _nosBtn;  // carries the nitrous controller
  ObjectList weapons;
  engine::SoundClipRef checkpointClip;
  int totalScore = 0;
  engine::Ref<engine::Text> totalScoreText;
  ObjectRef scoreText;  // the "+N" popup, with a text on it or its children
  ObjectRef rewardedUnable;
  engine::Ref<engine::AudioSource> myAudio;
  // The scene objects carrying the coin trails, one per coin mission.
  ObjectList coinsMissions;
  ObjectList missionsParticles;  // the mission markers, each with a minimap marker
  int currentCointController = -1;
  engine::Ref<engine::AudioSource> policeSiren;

  // ---- health
  engine::Ref<engine::Image> healthSlider;
  float playerHealth = 100;
  float maxHealth = 100;
  bool deadOnce = true;
  bool gameOver = false;

  // ---- mission timer
  float timeLeft = 180;
  bool stop = true;
  float minutes = 0, seconds = 0;
  std::string minuteText, secondsText;
  float totalTime = 0;
  engine::Ref<engine::Text> timerText;  // its parent is the timer panel

  // The screen fader of the form switch; found in the scene when not set.
  engine::Ref<engine::ScreenFader> fader;

  // ---- engine hooks
  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;
  void onDestroy() override;

  // ---- combat::FreeRoamLink and kits::ActivePlayerSource
  engine::SceneObject* freeRoamPlayer() override { return activePlayer.get(); }
  engine::SceneObject* activePlayerObject() override { return activePlayer.get(); }
  void ReducePlayerHealth(float damage) override;
  // A car mission counts kills while its clock runs: after it failed on the clock
  // (its flags stay set until the dialog's button) a kill scores points and
  // completes nothing.
  bool carMissionAssigned() const override { return isCarMission && isMissionAssigned && !stop; }
  int& carMissionEnemyCount() override { return enemyCount; }
  int& carMissionCurrentCount() override { return currentCount; }
  void showCarMissionCount() override;
  void MissionComplete() override;
  void ScoreText(int score) override;

  // ---- health and death
  void UpdateHealth();

  // ---- car mission
  void EnableMissionPanel();
  void AcceptMission();
  void DeclineMission();
  void DisableMission();

  // ---- coin missions
  void EnableCoinMissionPanel();
  void AcceptCoinMission();
  void RejectCoinMission();
  void MissionCoinComplete();
  void OkButtonCoinMission();
  // The scene object of coin trail `index`, or null (logged) when there is none.
  engine::SceneObject* coinMission(int index) const;
  // Where the guide arrow points: the coin laid by the running trail, else, with
  // no mission running, the shown mission marker nearest the current form; null
  // during a car mission (the enemies are everywhere) or with nothing to point at.
  engine::SceneObject* guideTarget() const;

  // ---- timer and failure
  void StartTimer(float from);
  void StartTimerCoins(float from);
  void MissionFailed();
  void MissionFailedClickClose();

  // ---- markers
  void DisableMissionsParticles();
  void EnableMissionsParticles();

  // ---- rewarded continue
  void ShowRewardedVideo();
  void rewardVideoComplete();
  void DisableRewarded();

  // ---- notices
  void HealthText();
  void DisableHealth();
  void DisableScoreText();
  void CivilianText();
  void CivilianTextDisable();
  void updateEnemyScore();
  void PlayCheckPointSound();

  // ---- timed boosts and the siren
  void EnableGuns(engine::SceneObject* other = nullptr);
  void DisableGuns();
  void EnableNOS();
  void DisableNOS();
  void PLayPoliceSiren();
  void OnSiren();
  void OffSiren();

  // ---- form switch
  void TransformCurrentPlayer(int index);
  // The Vont manager's transformation has made `form` the current one, with its
  // camera and controls: every behaviour that asks now sees it.
  void adoptForm(engine::SceneObject* form, engine::SceneObject* camera, engine::SceneObject* canvas);

  // The run has ended: by death (lost) or by the free-roam clock (won). Opens the
  // free-roam UI's end once per run; later calls do nothing.
  void EndRun(bool won);
  bool runEnded() const { return runEnded_; }

 private:
  // One step of the mission timer (free_mode_manager_missions.cpp).
  void tickMissionTimer(float dt);
  void showTotalScore();
  void setMissionIcons(bool shown);
  void setCounters(const std::string& current, const std::string& total);
  void showTimerPanel(bool shown);
  void showCounterPanel(bool shown);

  float offeredCoinTime_ = 0;  // the clock the coin dialog offers; 0: none offered
  int videoSubscription_ = 0;
  float shownHealth_ = 0;  // the health the bar last showed
  bool runEnded_ = false;
};

}  // namespace vont
