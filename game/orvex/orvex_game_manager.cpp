/*
 * Runs one Orvex level from its first frame to its win or loss. onFirstFrame selects the level
 * root, shows the mission, starts the clock and enters objective 0; later updateObjective calls
 * leave the old vehicle and enter the next until the list runs out. currentObjective is the shared
 * index into the objectives, vehicles, robots and, in level 5, transformations, so those tables
 * must line up. Finished sub-objectives come in through updateSubObjective and transformations
 * through TransformRobot, and both finish in delayed calls. GameOver lets the first result
 * through, and endLevel hands it to the UI.
 */
#include "game/orvex/orvex_game_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/combat/placement.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "game/common/mission/guide_arrow.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_cam_stats.hpp"
#include "game/orvex/orvex_level_stats.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"
#include "game/orvex/orvex_timer.hpp"
#include "game/orvex/orvex_ui_manager1.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"

namespace orvex {

using common::childAt;
using common::setActive;

namespace {

// The vehicle kinds, told by the scene object's name.
enum class Kind { car, plane, dummy, robot, figure, other };

// Names are compared whole, so a renamed or suffixed vehicle becomes `other` and gets no entry or
// leave step. Null is `other` too, which lets the named cases of the switches below use the object
// without a null check.
Kind kindOf(const engine::SceneObject* o) {
  if (!o) return Kind::other;
  const std::string& n = o->name;
  if (n == "Jeep1" || n == "Jeep2" || n == "Truck") return Kind::car;
  if (n == "Plane") return Kind::plane;
  if (n == "Jeep1Dumy" || n == "Jeep2Dumy") return Kind::dummy;
  if (n == "Robot1" || n == "Robot2") return Kind::robot;
  if (n == "Robot1Transformation" || n == "Robot2Transformation") return Kind::figure;
  return Kind::other;
}


void muteSound(engine::SceneObject* o, bool mute) {
  if (auto* sound = o ? o->get<engine::AudioSource>() : nullptr) sound->mute = mute;
}

void placeAt(engine::SceneObject* o, const engine::SceneObject* pose) {
  if (o && pose) o->setPositionAndRotation(pose->position(), pose->rotation());
}

// Returns null for an index outside the list as well as for an empty slot. The sign is tested
// before the cast to size_t, where -1 would become a huge index; currentObjective is -1 until the
// first objective.
template <class T>
T* element(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

ENGINE_REGISTER(Orvex_GameManager, engine::Behaviour, "Orvex_GameManager") {
  using M = common::MissionManager;
  using G = Orvex_GameManager;
  type.field("mainCam", &G::mainCam)
      .field("miniMap", common::memberOf<G>(&M::miniMap))
      .field("levels", common::memberOf<G>(&M::levels))
      .field("missionDailog", &G::missionDailog)
      .field("missionText", &G::missionText)
      .field("ringSound", &G::ringSound)
      .field("transformSound", &G::transformSound)
      .field("bulletHitSound", &G::bulletHitSound)
      .field("truck", &G::truck)
      .field("dumyPlane", &G::dumyPlane)
      .field("dumyJeeps", &G::dumyJeeps)
      .field("playerControlles", &G::playerControlles)
      .field("robots", &G::robots)
      .field("transformations", common::memberOf<G>(&M::transformations))
      .field("transformBtn", &G::transformBtn)
      .field("shootingModeBtn", &G::shootingModeBtn)
      .field("txt_Level", &G::txt_Level)
      .field("pnl_txt_Level", &G::pnl_txt_Level)
      .field("policeSiren", common::memberOf<G>(&M::policeSiren))
      .field("player", &G::player)
      .field("gameOver", common::memberOf<G>(&M::gameOver))
      .field("levelStats", &G::levelStats)
      .field("objectives", common::memberOf<G>(&M::objectives))
      .field("TimerRef", &G::TimerRef)
      .field("UIRef", &G::UIRef)
      .field("myAudio", &G::myAudio)
      .field("currentObjective", &G::currentObjective)
      .field("currentLevel", &G::currentLevel)
      .field("callOnce", &G::callOnce)
      .field("missionDesc", &G::missionDesc)
      .field("robotNumb", &G::robotNumb)
      .field("activeWeapon", &G::activeWeapon)
      .field("deadOnce", common::memberOf<G>(&M::deadOnce))
      .field("callHealthOnce", &G::callHealthOnce);
  // The delayed calls below name their methods by string ("checkAfterWait", "WinDelay" and so on),
  // so a renamed method needs its name here and in invoke changed together.
  type.method("updateObjective", &G::updateObjective)
      .method("updateSubObjective", &G::updateSubObjective)
      .method("checkAfterWait", &G::checkAfterWait)
      .method("UpdateObjectiveAfterDelay", &G::UpdateObjectiveAfterDelay)
      .method("TransformRobot", &G::TransformRobot)
      .method("TransformHappenToRobot", &G::TransformHappenToRobot)
      .method("TransformHappenToCar", &G::TransformHappenToCar)
      .method("SetVehicles", &G::SetVehicles)
      .method("ResetCam", &G::ResetCam)
      .method("ResetControles", &G::ResetControles)
      .method("GameOver", &G::GameOver)
      .method("WinDelay", &G::WinDelay)
      .method("LoseDelay", &G::LoseDelay)
      .method("PlayRingSound", &G::PlayRingSound)
      .method("PlayBulletHitSound", &G::PlayBulletHitSound)
      .method("PLayPoliceSiren", common::memberOf<G>(&M::PLayPoliceSiren))
      .method("OnSiren", common::memberOf<G>(&M::OnSiren))
      .method("OffSiren", common::memberOf<G>(&M::OffSiren))
      .method("IncreaseDrag", &G::IncreaseDrag)
      .method("ActiveMissionDailog", &G::ActiveMissionDailog)
      .method("DeActiveMissionDailog", &G::DeActiveMissionDailog)
      .method("ShowHeldBackMission", &G::ShowHeldBackMission);
  type.check([](const G& m) { return m.sceneProblem(); });
}

Orvex_GameManager::Orvex_GameManager() = default;

// Turning the pointer into its base type needs the full class, which the header only forward
// declares.
common::MissionLevelStats* Orvex_GameManager::missionStats() const { return levelStats.get(); }
common::MissionLevelTimer* Orvex_GameManager::missionTimer() const { return TimerRef.get(); }

// The level is clamped to 0 to 3 before it counts: 2 gives 300 + 60 * 2 = 420, while 5 gives the
// same 480 as 3, and -1 gives 300.
float Orvex_GameManager::levelTimeFor(int fuelLevel) {
  return kBaseLevelTime + kTimePerFuelLevel * static_cast<float>(std::clamp(fuelLevel, 0, kMaxFuelLevel));
}

void Orvex_GameManager::onCreate() {
  MissionManager::onCreate();
  instance = this;
  gameOver = false;
}

// The order matters: the components are found before the dialog and the clock use them, and
// currentLevel and levelStats are set before updateObjective and SetVehicles, which choose their
// steps by level().
void Orvex_GameManager::onFirstFrame() {
  TimerRef = object().get<Orvex_Timer>();
  UIRef = object().get<Orvex_UIManager1>();
  myAudio = object().get<engine::AudioSource>();

  // The store counts levels from 1 and the roots from 0: a stored 5 selects root 4, and level()
  // gives 5 again when that root exists.
  const int stored = launch::keys::Orvex_CurrentLevel.get(0);
  if (stored < launch::levels::OrvexFirst || stored > launch::levels::OrvexLast)
    engine::log::error("Orvex_GameManager: \"Orvex_CurrentLevel\" holds " + std::to_string(stored) +
                       ", not a level from 1 to 12; playing level 1");
  selectLevel(stored - 1);  // logs and plays the first level when there is no such root
  currentLevel = levelno;
  levelStats = dynamic_cast<Orvex_LevelStats*>(activateLevelRoot());
  if (levelStats) missionDesc = levelStats->instruction;

  ActiveMissionDailog();
  if (TimerRef) TimerRef->StartTimer(levelTimeFor(launch::keys::Orvex_fuelLevel.get(0)));
  updateObjective();
  SetVehicles();
  if (level() == 3 || level() == 11) setActive(dumyPlane, false);
  if (txt_Level) txt_Level->text = "Level " + std::to_string(currentLevel + 1);
  setActive(pnl_txt_Level, true);
  if (engine::platform::isMobile())
    engine::analytics::progressionEvent(engine::analytics::Status::start, std::to_string(level()) + " Start");
}

void Orvex_GameManager::onFrame() {
  if (engine::VirtualInput::get().pressed("Transform")) TransformRobot();
}

void Orvex_GameManager::onDestroy() {
  // A manager that has already been replaced must not clear the reference to its successor.
  if (instance.get() == this) instance = nullptr;
}

// ---- the objective chain

const std::vector<engine::Ref<engine::SceneObject>>& Orvex_GameManager::vehicles() const {
  // A reference has to be returned even without level stats, so the empty list is static and
  // outlives the call.
  static const std::vector<engine::Ref<engine::SceneObject>> none;
  return levelStats ? levelStats->objVehicles : none;
}

engine::SceneObject* Orvex_GameManager::tableElement(const ObjectList& table, std::string_view name, int k) const {
  if (engine::SceneObject* o = element(table, k)) return o;
  engine::log::error("Orvex_GameManager: level " + std::to_string(level()) + " has no element " +
                     std::to_string(k) + " in '" + std::string(name) + "' (it holds " +
                     std::to_string(table.size()) + "); step skipped");
  return nullptr;
}

void Orvex_GameManager::updateObjective() {
  // Starts from -1, so the first call enters objective 0. With three objectives the fourth call
  // makes k 3, which stops the clock and declares the win a second later.
  currentObjective += 1;
  const int k = currentObjective;
  if (k >= static_cast<int>(objectives.size())) {
    activeObjective = nullptr;
    if (TimerRef) TimerRef->stop = true;
    invoke("WinDelay", 1.0f);
    return;
  }
  activeObjective = element(objectives, k);  // where the guide arrow points
  setActive(activeObjective, true);
  // Cameras and controls are switched off first, so the entry step needs to turn on only what the
  // new vehicle uses.
  ResetCam();
  ResetControles();
  if (k == 0) {
    player = tableElement(vehicles(), "playerVehicles", 0);
    enterFirst();
  } else {
    // The old vehicle is left while player still names it. currentObjective already holds the new
    // index, so leave finds the finished objective at currentObjective - 1.
    leave(player.get());
    player = tableElement(vehicles(), "playerVehicles", k);
    enterLater();
    // SetVehicles does not show the vehicles of these two levels, so the third one is brought in
    // here along with the new player.
    if (level() == 3 || level() == 11) setActive(tableElement(vehicles(), "playerVehicles", 2), true);
  }
  setActive(player, true);
  if (miniMap) miniMap->setTarget(player.get());
}

void Orvex_GameManager::carEntry() {
  engine::SceneObject* p = player.get();
  if (auto* car = p ? p->get<kits::CarController>() : nullptr) car->controlEnabled = true;
  if (auto* camera = mainCam ? mainCam->get<kits::CarCamera>() : nullptr) {
    camera->setCar();  // the kits' active player: this manager's player
    camera->setEnabled(true);
  }
  setActive(element(playerControlles, 0), true);
  muteSound(p, false);
}

void Orvex_GameManager::followCamera(engine::SceneObject* target) {
  ChangeTarget(target);
  if (auto* follow = mainCam ? mainCam->get<kits::SmoothFollow>() : nullptr) {
    follow->target = target;
    follow->setEnabled(true);
  }
}

void Orvex_GameManager::followEntry() {
  followCamera(player.get());
  setActive(transformBtn, true);
}

// The camera follows childAt(robot, {1}) and not the robot itself, so the Orvex_CamStats record
// has to sit on that child for its distance and height to apply.
void Orvex_GameManager::robotCameraAt(int k) {
  engine::SceneObject* robot = tableElement(robots, "robots", k);
  if (robot) followCamera(childAt(robot, {1}));
}

void Orvex_GameManager::enterFirst() {
  engine::SceneObject* p = player.get();
  switch (kindOf(p)) {
    case Kind::car:
      carEntry();
      if (level() == 8) {
        setActive(childAt(p, {0, 0}), true);
        setActive(childAt(p, {1, 0}), true);
      }
      break;
    case Kind::plane:
      setActive(element(playerControlles, 1), true);
      setActive(element(playerControlles, 3), true);
      // The chase camera follows the plane being handed over: each plane level
      // brings its own plane.
      if (auto* chase = mainCam ? mainCam->get<Orvex_CameraSmoothFollow>() : nullptr) {
        chase->target = p;
        chase->setEnabled(true);
      }
      muteSound(p, false);
      break;
    case Kind::dummy:
    case Kind::figure:
      followEntry();
      break;
    case Kind::robot:
      if (miniMap) miniMap->setTarget(p);
      robotCameraAt(currentObjective);
      setActive(element(playerControlles, 2), true);
      setActive(element(playerControlles, 3), true);
      setActive(shootingModeBtn, true);
      break;
    case Kind::other:
      break;
  }
}

void Orvex_GameManager::leave(engine::SceneObject* old) {
  switch (kindOf(old)) {
    case Kind::car: {
      if (auto* car = old->get<kits::CarController>()) car->controlEnabled = false;
      old->setActive(false);
      const int jeep = old->name == "Jeep1" ? 0 : old->name == "Jeep2" ? 1 : -1;
      if (jeep >= 0) {
        const engine::TemplateRef* dummy =
            jeep < static_cast<int>(dumyJeeps.size()) ? &dumyJeeps[static_cast<size_t>(jeep)] : nullptr;
        const bool loaded = level() == 1 || level() == 10;
        // A loaded jeep's stand-in stands square on its pad behind the truck, not
        // where the jeep stopped (an edge of the pad counts): left there it stood in
        // the next jeep's lane and rode along askew beside the truck.
        engine::vec3 at = old->position();
        engine::quat facing = old->rotation();
        // In the loading levels the finished objective supplies x, z and the facing, while the
        // height stays the jeep's: a jeep stopped at (4, 1, 9) with its pad's spot at (5, 0, 10)
        // gives (5, 1, 10).
        if (const engine::SceneObject* pad = loaded ? element(objectives, currentObjective - 1) : nullptr) {
          const engine::SceneObject& spot = common::GuideArrow::aimOf(*pad);
          at = engine::vec3(spot.position().x, at.y, spot.position().z);
          facing = spot.rotation();
        }
        engine::SceneObject* copy = dummy ? combat::placeCopy(world(), *dummy, at, facing) : nullptr;
        engine::SceneObject* carrying = carrier();
        if (copy && carrying && loaded) copy->setParent(carrying);
        if (jeep == 1) setActive(childAt(carrying, {2}), false);
      }
      muteSound(old, true);
      break;
    }
    case Kind::plane:
      // The plane stays where it was left; it must not fly on by itself.
      muteSound(old, true);
      if (auto* plane = old->get<Orvex_PlaneController>()) plane->PlaneForward(0);
      break;
    case Kind::robot:
      // A robot deactivated while aiming ends its own shooting mode (look
      // controller off, aiming controls down, fire released) and leaves the
      // rig's cameras to the entry step that follows.
      old->setActive(false);
      break;
    default:
      break;
  }
}

void Orvex_GameManager::enterLater() {
  engine::SceneObject* p = player.get();
  switch (kindOf(p)) {
    case Kind::car:
      carEntry();
      break;
    case Kind::plane:
      muteSound(p, false);
      break;
    case Kind::dummy:
    case Kind::figure:
      followEntry();
      break;
    default:
      break;
  }
}

engine::SceneObject* Orvex_GameManager::carrier() const {
  for (const auto& v : vehicles())
    if (v && v->name == "Truck") return v.get();
  return truck.get();
}

// Each call restarts the wait, so hits at 0 s and 0.4 s lead to one recount at 1.4 s. The wait
// also gives the caller time to detach its object after calling.
void Orvex_GameManager::updateSubObjective() {
  cancelInvoke("checkAfterWait");
  invoke("checkAfterWait", 1.0f);
}

void Orvex_GameManager::checkAfterWait() {
  // The index is read when the wait ends; past the last objective current is null and nothing
  // happens.
  engine::SceneObject* current = element(objectives, currentObjective);
  if (current && current->childCount() == 0) updateObjective();
}

// Nothing pending is cancelled here, unlike in updateSubObjective, so call it once for each
// finished objective.
void Orvex_GameManager::UpdateObjectiveAfterDelay() { invoke("updateObjective", 2.0f); }

// Pairs vehicle i with starting position i. A vehicle without one is neither moved nor shown here.
void Orvex_GameManager::SetVehicles() {
  if (!levelStats) return;
  const ObjectList& list = vehicles();
  for (size_t i = 0; i < list.size(); ++i) {
    engine::SceneObject* start = element(levelStats->playerStartingPos, static_cast<int>(i));
    if (!start) {
      // Called only for its error message; element above has already found nothing.
      tableElement(levelStats->playerStartingPos, "playerStartingPos", static_cast<int>(i));
      continue;
    }
    placeAt(list[i].get(), start);
    // In these levels the vehicles appear as updateObjective brings them in, except for level 7's
    // last, which is shown below from the start.
    if (level() != 3 && level() != 7 && level() != 11) setActive(list[i], true);
  }
  if (level() == 7 && !list.empty()) setActive(list.back(), true);
}

// ---- transformations

bool Orvex_GameManager::transformShown() const { return transformBtn && transformBtn->activeInHierarchy(); }

void Orvex_GameManager::TransformRobot() {
  // A press counts only while the button shows: a second press during a
  // transformation, or one with nothing to transform, would skip an objective.
  if (!transformShown()) return;
  // Hiding the button first is what makes the guard above refuse a second press during the 2 s
  // animation.
  setActive(transformBtn, false);
  if (myAudio && transformSound) myAudio->playOneShot(transformSound);
  const int k = currentObjective;
  // Level 5 goes from figure to walking robot within the same objective, so its tables are read at
  // k. Level 7 goes from figure to car and counts its figures with robotNumb.
  if (level() == 5) {
    engine::SceneObject* figure = tableElement(transformations, "transformations", k);
    engine::SceneObject* start =
        levelStats ? tableElement(levelStats->playerStartingPos, "playerStartingPos", k) : nullptr;
    if (!figure || !start) return;
    placeAt(figure, start);
    setActive(player, false);
    figure->setActive(true);
    common::enableIf(figure->get<engine::Animator>(), true);
    invoke("TransformHappenToRobot", 2.0f);
  } else if (level() == 7) {
    // robotNumb starts at -1, so the first reverse transformation uses figure 0 and the second
    // figure 1. It moves on only once the figure is found.
    engine::SceneObject* figure = tableElement(transformations, "transformations", robotNumb + 1);
    if (!figure) return;
    robotNumb += 1;
    if (auto* animator = figure->get<engine::Animator>()) {
      animator->setEnabled(true);
      animator->setTrigger("Rev");
    }
    invoke("TransformHappenToCar", 2.0f);
  }
}

// Finishes level 5's change. The objective stays the same and only the player becomes the robot,
// which is why the minimap, camera and controls are set here and not by updateObjective.
void Orvex_GameManager::TransformHappenToRobot() {
  const int k = currentObjective;
  engine::SceneObject* robot = tableElement(robots, "robots", k);
  engine::SceneObject* start =
      levelStats ? tableElement(levelStats->playerStartingPos, "playerStartingPos", k) : nullptr;
  setActive(element(transformations, k), false);
  if (!robot) return;
  placeAt(robot, start);
  robot->setActive(true);
  player = robot;
  if (miniMap) miniMap->setTarget(robot);
  robotCameraAt(k);
  setActive(element(playerControlles, 2), true);
  setActive(element(playerControlles, 3), true);
}

// leave does nothing for a figure, so it is hidden here before updateObjective replaces player.
// The reverse transformation itself completes the objective.
void Orvex_GameManager::TransformHappenToCar() {
  setActive(player, false);
  updateObjective();
}

// ---- cameras and controls

void Orvex_GameManager::ChangeTarget(engine::SceneObject* newTarget) {
  auto* follow = mainCam ? mainCam->get<kits::SmoothFollow>() : nullptr;
  const auto* stats = newTarget ? newTarget->get<Orvex_CamStats>() : nullptr;
  if (!follow || !stats) return;  // a target without a record keeps the camera's values
  follow->distance = stats->distance;
  follow->height = stats->height;
}

void Orvex_GameManager::ResetCam() {
  if (!mainCam) return;
  common::enableIf(mainCam->get<kits::CarCamera>(), false);
  common::enableIf(mainCam->get<Orvex_CameraSmoothFollow>(), false);
  common::enableIf(mainCam->get<kits::SmoothFollow>(), false);
}

void Orvex_GameManager::ResetControles() {
  for (auto& set : playerControlles) setActive(set, false);
  setActive(shootingModeBtn, false);
}

void Orvex_GameManager::IncreaseDrag() {
  if (auto* body = player ? player->get<engine::Rigidbody>() : nullptr) body->drag = 5;
}

// ---- the end of the level

void Orvex_GameManager::GameOver(int status) {
  // The first result stands: a loss reported during the second before WinDelay runs turns the
  // later win into a no-op.
  if (!callOnce) return;
  callOnce = false;
  if (status != 0)
    GameWinDelay();
  else
    GameLoseDelay();
}

void Orvex_GameManager::endLevel(bool won) {
  if (UIRef) UIRef->GameOverUI(won ? 1 : 0);
}

void Orvex_GameManager::WinDelay() { GameOver(1); }

void Orvex_GameManager::LoseDelay() { GameOver(0); }

// ---- sounds and the mission dialog

void Orvex_GameManager::PlayRingSound() {
  if (myAudio && ringSound) myAudio->playOneShot(ringSound);
}

void Orvex_GameManager::PlayBulletHitSound() {
  if (myAudio && bulletHitSound) myAudio->playOneShot(bulletHitSound);
}

void Orvex_GameManager::ActiveMissionDailog() {
  if (missionText) missionText->text = missionDesc;
  missionHeldBack_ = UIRef && UIRef->storyFirst();
  setActive(missionDailog, !missionHeldBack_);
  // Game time runs at a hundredth of its speed until DeActiveMissionDailog sets it back to 1.
  world().time.timeScale = 0.01f;
  common::SmoothMouseLook::releaseCursor(world());
}

void Orvex_GameManager::ShowHeldBackMission() {
  if (!missionHeldBack_) return;
  missionHeldBack_ = false;
  setActive(missionDailog, true);
}

// Also works when the dialog never showed: clearing the held-back flag keeps a later
// ShowHeldBackMission from opening it in a running level.
void Orvex_GameManager::DeActiveMissionDailog() {
  missionHeldBack_ = false;
  if (missionText) missionText->text = " ";
  setActive(missionDailog, false);
  world().time.timeScale = 1;
  if (myAudio) myAudio->play();
  if (UIRef) UIRef->captureCursorUnlessDialog();
}

// ---- what the content checker refuses

std::string Orvex_GameManager::sceneProblem() const {
  if (!levels) return "";
  for (size_t i = 0; i < levels->childCount(); ++i) {
    const auto* stats = levels->child(i)->get<Orvex_LevelStats>();
    // A root without Orvex level stats is skipped but still counts, so level numbers stay those of
    // the roots: root 4 is level 5.
    if (!stats) continue;
    const int lvl = static_cast<int>(i) + 1;
    std::string problem;
    if (lvl == 5) {
      // The robot and the figure of each objective whose vehicle transforms.
      size_t needed = 0;
      // The tables are read by objective number, so they have to reach the last transforming
      // vehicle: car, dummy, car, figure gives needed = 4, even though only two transform.
      for (size_t k = 0; k < stats->objVehicles.size(); ++k) {
        const Kind kind = kindOf(stats->objVehicles[k].get());
        if (kind == Kind::dummy || kind == Kind::figure) needed = k + 1;
      }
      problem = common::perObjectiveProblem(needed, "up to the last that transforms in level 5",
                                            {{"robots", robots.size(), "robot"},
                                             {"transformations", transformations.size(), "figure"}});
    }
    if (problem.empty() && lvl == 7) {
      // One reverse transformation per objective handed over by a robot figure.
      size_t figures = 0;
      // robotNumb takes the figures in order whatever the objective, so a count is enough: figure,
      // car, figure needs 2.
      for (const auto& v : stats->objVehicles)
        if (kindOf(v.get()) == Kind::figure) ++figures;
      if (transformations.size() < figures)
        problem = "'transformations' with one figure for each of the " + std::to_string(figures) +
                  " robot figures of level 7; it has " + std::to_string(transformations.size());
    }
    // updateObjective shows vehicle 2 from the second objective on, so a level with a single
    // objective needs no third one.
    if (problem.empty() && (lvl == 3 || lvl == 11) && stats->objectives.size() > 1 && stats->objVehicles.size() < 3)
      // Every objective after the first brings the third vehicle in.
      problem = "'playerVehicles' with at least 3 vehicles in level " + std::to_string(lvl) + "; it has " +
                std::to_string(stats->objVehicles.size());
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace orvex
