// Vont_GameManager in the free-roam scene (isFreeMode): the random start point,
// enemies and weapon pickups that keep coming, the player's form after each
// transformation, the points counter and the timed guns and nitro. The run's
// health, score and end belong to the free-roam manager when the scene has one:
// this manager hands them over and follows its current form.

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/common/call_by_name.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace vont {

using namespace common;

namespace {

// The validation in the manager's registration uses the same 5, so both must change together.
constexpr int kStartPoints = 5;  // spawnPoints 0..4 start the player; the rest hold pickups
constexpr float kFreeRoamTime = 4000;
constexpr float kFirstSpawn = 2, kSpawnEvery = 10;
constexpr float kPickupClearance = 5, kEnemyClearance = 10;
constexpr float kTankHeight = -30, kCarHeight = -31.24f;
constexpr float kBoostTime = 20, kPointsPopupTime = 1.5f;
constexpr float kFormLift = 2;

// The free-roam manager beside this one, or null.
FreeModeManager* freeRoamManager() { return FreeModeManager::instance; }

// Looks at the colliders overlapping the sphere and stops at the first whose object carries one of
// the tags. An object without a collider is not noticed.
bool anyTagged(engine::World& world, engine::vec3 center, float radius, std::initializer_list<std::string_view> tags) {
  for (engine::Collider* c : world.system<engine::PhysicsWorld>().overlapSphere(center, radius))
    for (std::string_view tag : tags)
      if (c->object().compareTag(tag)) return true;
  return false;
}

const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void Vont_GameManager::freeRoamCreate() {
  // The scene's own player is the active one until the first frame, which may replace it with the
  // free-roam manager's form.
  activePlayer = player;
  // Caps the draw at the start points: with 8 entries it picks among 0 to 4, with 3 among 0 to 2,
  // so a pickup point is not used as a start.
  const int starts = std::min(kStartPoints, static_cast<int>(spawnPoints.size()));
  // The car takes the start's heading too: each start faces open road.
  if (engine::SceneObject* start = elementAt(spawnPoints, engine::Random::global().range(0, starts)); start && player) {
    player->setPosition(start->position());
    player->setRotation(start->rotation());
  }
  else if (starts == 0)
    engine::log::error("Vont_GameManager: spawnPoints holds no start point; the player stays where it is");
  TargetTime = kFreeRoamTime;
  ChangeMapTarget();
  // Writes the starting total into the counter text, which otherwise changes only when points are
  // earned.
  SetDoghnuts();
}

void Vont_GameManager::freeRoamFirstFrame() {
  uiMan = object().get<Vont_UIManager>();
  FreeModeManager* fm = freeRoamManager();
  // The free-roam manager's form wins when it has one; otherwise play begins with the scene's
  // player.
  activePlayer = fm && fm->activePlayer ? fm->activePlayer.get() : player.get();
  // The first round comes at 2 s, then one every 10 s: 12 s, 22 s and so on, until Cancel.
  invokeRepeating("ActiveEnemies", kFirstSpawn, kSpawnEvery);
  setActive(pnl_txt_Level, false);
  // The free-roam clock runs from the start of play, with the engine sounds.
  StartTimerNow();
}

// The name must match the string given to invokeRepeating, or the spawning goes on.
void Vont_GameManager::Cancel() { cancelInvoke("ActiveEnemies"); }

// ---- spawning

bool Vont_GameManager::CheckParticle(engine::vec3 center, float radius) {
  const bool found = anyTagged(world(), center, radius, {"Particle"});
  engine::log::info(std::string("Particle + ") + trueFalse(found));
  return found;
}

bool Vont_GameManager::CheckEnemyPosition(engine::vec3 center, float radius) {
  const bool found =
      anyTagged(world(), center, radius, {"Enemy", "EnemyCar", "EnemyTank", "EnemyTerrorist", "Player", "TrafficCar"});
  engine::log::info(std::string("Here 3.1 Enemy + ") + trueFalse(found));
  return found;
}

// One round of spawning: up to two pickups, then at most one enemy. A blocked point is skipped
// without a retry, so it has to wait for a later round.
void Vont_GameManager::ActiveEnemies() {
  // With a limit of 5, a count of 4 allows one more enemy and a count of 5 does not. The flag is
  // overwritten each round, so a value set elsewhere lasts only until then.
  spawnEnemy = spawnedEnemies < maxEnemies;
  // Reaching the enemy limit ends the whole round here, so pickups stop coming as well.
  if (!spawnEnemy || levelEnded()) return;
  auto& random = engine::Random::global();

  const int points = static_cast<int>(spawnPoints.size());
  // Pickups and enemies are checked separately: a scene without pickup points logs an error and
  // still gets its enemy.
  if (points <= kStartPoints || gunPartcile.size() < 2) {
    engine::log::error("Vont_GameManager: no pickups placed (spawnPoints holds " + std::to_string(points) +
                       ", pickup points start at 5; gunPartcile holds " + std::to_string(gunPartcile.size()) +
                       " of 2 templates)");
  } else {
    // The draw starts at 5 to leave the start points free. Both draws are independent and may give
    // the same point.
    const int a = random.range(kStartPoints, points);
    const int b = random.range(kStartPoints, points);
    // Pairs each drawn point with its template: a gets template 0 and b gets template 1.
    for (auto [index, pickup] : {std::pair{a, 0}, std::pair{b, 1}}) {
      engine::SceneObject* point = elementAt(spawnPoints, index);
      // Skips this pickup alone; the other is still tried. The test runs just before placing, so
      // the second pickup is checked after the first has been placed.
      if (!point || !gunPartcile[pickup] || CheckParticle(point->position(), kPickupClearance)) continue;
      world().instantiate(gunPartcile[pickup].root(), point->position(), point->rotation());
    }
  }

  if (enemySpawnPoints.empty() || enemies.empty()) {
    engine::log::error("Vont_GameManager: no enemy placed (enemySpawnPoints holds " +
                       std::to_string(enemySpawnPoints.size()) + ", enemies " + std::to_string(enemies.size()) + ")");
    return;
  }
  engine::SceneObject* point = elementAt(enemySpawnPoints, random.range(0, static_cast<int>(enemySpawnPoints.size())));
  // The tags include the player and traffic, so an enemy does not appear within 10 units of their
  // colliders either.
  if (!point || CheckEnemyPosition(point->position(), kEnemyClearance)) return;
  const engine::TemplateRef& kind = enemies[static_cast<size_t>(random.range(0, static_cast<int>(enemies.size())))];
  if (!kind) return;
  engine::log::info("Instantiated");
  // The quaternion is the identity, so unlike pickups an enemy ignores the rotation of its spawn
  // point.
  engine::SceneObject* enemy = world().instantiate(kind.root(), point->position(), engine::quat(1, 0, 0, 0));
  if (!enemy) return;
  // Tanks and cars keep the point's x and z but get a fixed height; enemies with other tags stay
  // at the point's own height.
  engine::vec3 p = enemy->position();
  if (enemy->compareTag("EnemyTank")) {
    enemy->setPosition({p.x, kTankHeight, p.z});
  } else if (enemy->compareTag("EnemyCar")) {
    enemy->setPosition({p.x, kCarHeight, p.z});
  }
  // Counted only once an enemy really exists, so blocked points and empty templates do not use up
  // the limit.
  spawnedEnemies += 1;
}

// ---- forms

void Vont_GameManager::EnableFreeModePlayer(int transNum) {
  // The same number picks the form, figure, camera and canvas, so the four lists must share one
  // order. StopTransformation passes the number that ReverseTransform stored.
  engine::SceneObject* form = elementAt(freeModePlayers, transNum);
  if (form) {
    form->setActive(true);
    activePlayer = form;
    // Undoes what ReverseTransform switched off when this form was last left: bike control, car
    // control or the robot's controller.
    if (auto* bike = form->get<kits::BikeController>()) {
      bike->setEnabled(true);
      bike->activeControl = true;
    }
    enableIf(form->get<Vont_PlayerController>(), true);
    if (auto* car = form->get<kits::CarController>()) {
      car->setEnabled(true);
      car->controlEnabled = true;
    }
    // ReverseTransform put the figure where the old form stood, so the new form appears there,
    // raised by 2 units.
    if (engine::SceneObject* figure = elementAt(transformations, transNum)) {
      // The heading: the figure's rotation quaternion's y component read as radians.
      const float y = figure->rotation().y;
      form->setPositionAndRotation(figure->position() + engine::vec3(0, kFormLift, 0),
                                   engine::fromEuler({0, glm::degrees(y), 0}));
    }
  } else {
    engine::log::error("Vont_GameManager: no free-roam form " + std::to_string(transNum) + " (freeModePlayers holds " +
                       std::to_string(freeModePlayers.size()) + ")");
  }
  engine::SceneObject* camera = elementAt(freeModeCameras, transNum);
  engine::SceneObject* canvas = elementAt(freeModeCanvas, transNum);
  setActive(camera, true);
  setActive(canvas, true);
  showTransformButtonsFor(transNum);
  // Told last, when the form is placed and its camera and canvas are on. A missing form is not
  // handed over.
  if (FreeModeManager* fm = freeRoamManager(); fm && form) fm->adoptForm(form, camera, canvas);
}

void Vont_GameManager::showTransformButtonsFor(int transNum) {
  // Other numbers leave the buttons as they are.
  if (transNum < 0 || transNum > 3) return;
  // Numbers 0 and 1 both end in a robot, coming from the car and from the bike; 2 ends in the car
  // and 3 in the bike.
  const bool robot = transNum <= 1;
  setActive(carToRobBtn, transNum == 2);
  setActive(bikeToRobBtn, transNum == 3);
  setActive(robToCarBtn, robot);
  setActive(robToBikeBtn, robot);
}

void Vont_GameManager::adoptFreeRoamForm(engine::SceneObject* form) {
  activePlayer = form;
  ChangeMapTarget();
  // Either robot number shows the same buttons, so 0 serves for both. A plane matches no branch
  // and leaves the buttons unchanged.
  if (isRobot(form))
    showTransformButtonsFor(0);
  else if (isCar(form))
    showTransformButtonsFor(2);
  else if (isBike(form))
    showTransformButtonsFor(3);
}

// ---- health

void Vont_GameManager::ReducePlayerHealth(float damage) {
  // In free roam the damage goes to one place only; running the core's step too would take it off
  // twice.
  if (FreeModeManager* fm = isFreeMode ? freeRoamManager() : nullptr) {
    fm->ReducePlayerHealth(damage);
    return;
  }
  MissionManager::ReducePlayerHealth(damage);
}

void Vont_GameManager::mirrorFreeRoamHealth(float health) {
  // Copies the value instead of subtracting, so repeating the call with the same health changes
  // nothing.
  playerHealth = health;
  if (HealthSlider) HealthSlider->SetValue(health);
  if (health > 0) return;
  deadOnce = false;
  gameOver = true;
}

// ---- points

void Vont_GameManager::PointsEarned(int points) {
  // The counter and popup below are used only when there is no free-roam manager to keep the
  // score.
  if (FreeModeManager* fm = freeRoamManager()) {
    fm->ScoreText(points);
    return;
  }
  pointsEarned += points;
  SetDoghnuts();
  // Drops the hide still pending from earlier points. With points at 0 s and 1 s, the popup then
  // stays until 2.5 s instead of vanishing at 1.5 s.
  cancelInvoke("DisableEffect");
  if (pointsEarnedEffect) {
    // The popup shows just the points earned now; the running total is in the counter text.
    pointsEarnedEffect->text = std::to_string(points);
    pointsEarnedEffect->object().setActive(true);
  }
  invoke("DisableEffect", kPointsPopupTime);
}

void Vont_GameManager::SetDoghnuts() {
  if (pointEarnedText) pointEarnedText->text = std::to_string(pointsEarned);
}

void Vont_GameManager::DisableEffect() {
  if (pointsEarnedEffect) pointsEarnedEffect->object().setActive(false);
}

// ---- timed guns and nitro

void Vont_GameManager::EnableGunTimer() { EnableGuns(); }

void Vont_GameManager::EnableGuns() {
  for (auto& gun : Guns) setActive(gun, true);
  for (auto& button : gunBtns) setActive(button, true);
  // Restarts the time instead of adding to it: a second pickup at 15 s makes the guns last until
  // 35 s, not 20 s.
  cancelInvoke("DisableGuns");
  invoke("DisableGuns", kBoostTime);
}

void Vont_GameManager::DisableGuns() {
  for (auto& gun : Guns) setActive(gun, false);
  for (auto& button : gunBtns) setActive(button, false);
}

void Vont_GameManager::DisbaleGunsRoutines() {
  DisableGuns();
  // A button may be held down at the moment it is hidden, so its press is ended by force.
  for (auto& button : gunBtns)
    if (auto* onScreen = findOn<engine::OnScreenButton>(button)) onScreen->forceRelease();
}

void Vont_GameManager::EnableNitrous() { EnableNOS(); }

void Vont_GameManager::EnableNOS() {
  setActive(NOSBtn, true);
  // The same restart as for the guns: 20 s counted from the latest pickup.
  cancelInvoke("DisableNOS");
  invoke("DisableNOS", kBoostTime);
}

void Vont_GameManager::StopNOSRoutine() { DisableNOS(); }

void Vont_GameManager::DisableNOS() {
  // The release is sent before the button is switched off here, so that a held boost ends with it.
  callByName(NOSBtn, "NOS_Controller", "_mouseUp");
  setActive(NOSBtn, false);
}

}  // namespace vont
