#pragma once
// The Vont manager: one per gameplay scene, reached through `instance`. In a
// mission it activates the selected level, walks the level's chain of
// objectives, hands the player from vehicle to vehicle with its camera rig and
// control set, and keeps the player's health, the siren and the minimap target.
// The same class runs the free-roam scene (isFreeMode); that branch lives in
// vont_game_manager_free_roam.cpp.

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

#include "kits/common/active_player.hpp"

namespace kits {
class Minimap;
}

namespace vont {

class Vont_LevelStats;
class Vont_LevelTimer;
class Vont_UIManager;

class Vont_GameManager : public engine::Behaviour, public kits::ActivePlayerSource {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  static inline engine::Ref<Vont_GameManager> instance;

  Vont_GameManager();

  // ---- mission branch
  bool isFreeMode = false;
  ObjectRef levels;  // child i is the root of level i+1
  ObjectRef activeLevel;
  engine::Ref<Vont_LevelStats> levelStats;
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
  engine::Ref<Vont_LevelTimer> TimerScript;
  engine::Ref<Vont_UIManager> uiMan;
  bool carAudio = false;
  int parkCount = 0;
  bool transformedOnce = false;
  ObjectRef dummyTruck;
  ObjectList controllers;  // 0 robot, 1 car, 2 bike, 3 plane
  ObjectRef robotJoystick, planeJoystick;
  ObjectRef tarv_cam, char_cam, bike_cam, plane_cam;
  ObjectRef carToRobBtn, bikeToRobBtn, robToCarBtn, robToBikeBtn;
  ObjectList transformations;  // 0 car to robot, 1 bike to robot, 2 robot to car, 3 robot to bike
  int tempTrans = 0;
  engine::Ref<kits::Minimap> miniMap;
  engine::Ref<engine::Text> txt_Level;
  ObjectRef pnl_txt_Level;
  engine::Ref<engine::AudioSource> policeSiren;
  ObjectRef pnl_SirenButtons;
  float playerHealth = 100;
  engine::Ref<engine::Slider> HealthSlider;
  bool deadOnce = true;
  engine::TemplateRef blast;

  // ---- free-roam branch
  ObjectRef player;
  ObjectList spawnPoints;  // 0..4 start points, 5.. pickup points
  ObjectList freeModePlayers;
  ObjectList freeModeCameras;
  ObjectList freeModeCanvas;
  std::vector<engine::TemplateRef> gunPartcile;
  ObjectList enemySpawnPoints;
  std::vector<engine::TemplateRef> enemies;
  bool spawnEnemy = true;
  int maxEnemies = 5;
  int spawnedEnemies = 0;
  int pointsEarned = 0;
  engine::Ref<engine::Text> pointEarnedText;
  engine::Ref<engine::Text> pointsEarnedEffect;
  ObjectList Guns;
  ObjectList gunBtns;
  ObjectRef NOSBtn;

  engine::SceneObject* activePlayerObject() override;

  // ---- engine hooks
  void onCreate() override;
  void onFirstFrame() override;

  // ---- objective chain and level
  void ActivateLevel();
  void ActivatePlayer();
  void DelayCharacterAppear();
  void enableplaneCam();
  void updateObjective();
  void WaitUpdateSubObj();
  void updateSubObj();
  void StartTimerNow();
  void GameWinDelay();
  void GameLoseDelay();
  void ReducePlayerHealth(float damage);
  void PLayPoliceSiren();
  void OnSiren();
  void OffSiren();
  void DisableSiren();
  void ChangeMapTarget();
  void DisAbleAllPlayers();

  // ---- vehicles, cameras, control sets, transformation
  void EnableCam(std::string target);
  void DisableAllCamera();
  void updateTarvCam();
  void updateBikeCam();
  void setControllers();
  void deActiveControllers();
  void DisablePlayerControls();
  void ActivateRamp(int rampValue);
  void updateVehicle();
  void ReverseTransform(int transNum);
  void StopTransformation();

  // ---- the robot's shooting mode (vont_game_manager_shooting.cpp)
  void GroundShootingMode();

  // ---- free-roam seam (vont_game_manager_free_roam.cpp): the steps of the
  // free-roam scene that the shared code above calls into.
  void freeRoamCreate();
  void freeRoamFirstFrame();
  void Cancel();
  void EnableFreeModePlayer(int transNum);

  // Element k of objectives / objVehicle, or null (logged) when the level data
  // has none.
  engine::SceneObject* objectiveAt(int k) const;
  engine::SceneObject* vehicleFor(int k) const;
  // Element `index` of controllers, or null.
  engine::SceneObject* controlSet(size_t index) const;
};

}  // namespace vont
