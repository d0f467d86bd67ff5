/*
 * Loads the free roam scene, stages load in it, steers a vehicle round a fixed circuit and
 * measures what the world holds. Nearly everything goes through the game's own singletons, so a
 * successful load has to come first; before that the manager and player lookups give null and the
 * staging calls do nothing. The pilot keeps its progress between calls and acts on the game only
 * by writing virtual input axes, which the next world frame is meant to read. The census and the
 * button tap stand alone and work on any world.
 */
#include "bench/free_roam_play.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/button.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/enable_guns.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace bench_support::free_roam {

namespace {

constexpr float kHealth = 1e9f;
// The Vont manager's enemy templates: 0 the soldier, 1 the enemy car, 2 the helicopter.
constexpr size_t kSoldier = 0, kHelicopter = 2;
// The height the game puts a spawned helicopter at.
constexpr float kHelicopterHeight = -30;

// Degrees from +z towards +x: (0,0,1) gives 0 and (1,0,0) gives 90.
float headingOf(engine::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Shortest signed turn, from -180 up to but not including 180. Adding 540 keeps the fmod argument
// positive for two headings within ±180: from 170 to -170 is -340 + 540 = 200, less 180 makes a
// turn of 20.
float turnTo(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }
float flatDistance(engine::vec3 a, engine::vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

void count(const engine::SceneObject& o, Census& c) {
  c.objects += 1;
  c.components += static_cast<double>(o.components().size());
  for (auto& child : o.children()) count(*child, c);
}

}  // namespace

MainBundleContent::MainBundleContent()
    : source(std::make_shared<engine::DirectorySource>(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                                       "content" / "main")) {
  engine::Content::get().mount(source);
}

MainBundleContent::~MainBundleContent() { engine::Content::get().unmount(*source); }

bool Run::load() {
  // Must precede the load, since the start point is drawn from this sequence.
  engine::Random::global().seed(kDowntownSeed);
  if (!world_.system<engine::SceneManager>().loadNow(kScene, "start")) return false;
  auto* fm = manager();
  if (!fm) return false;
  fm->playerHealth = fm->maxHealth = kHealth;
  return true;
}

vont::FreeModeManager* Run::manager() const { return vont::FreeModeManager::instance.get(); }

engine::SceneObject* Run::player() const {
  auto* fm = manager();
  return fm ? fm->activePlayer.get() : nullptr;
}

void Run::startCoinTrail(int index) {
  auto* fm = manager();
  if (!fm) return;
  // AcceptCoinMission takes no argument, so the chosen index has to be in the manager before the
  // call.
  fm->currentCointController = index;
  fm->AcceptCoinMission();
}

bool Run::coinTrailRuns() const {
  auto* fm = manager();
  return fm && fm->isMissionAssigned && !fm->isCarMission && fm->currentCointController >= 0 && !fm->stop;
}

int Run::placeEnemiesAround(int soldiers, int helicopters, float radius) {
  auto* gm = vont::Vont_GameManager::instance.get();
  engine::SceneObject* p = player();
  // A list longer than the helicopter's index also covers the soldier's, so both lookups below are
  // in bounds.
  if (!gm || !p || gm->enemies.size() <= kHelicopter) return 0;
  const int total = soldiers + helicopters;
  int placed = 0;
  for (int i = 0; i < total; ++i) {
    // Soldiers fill the first part of the ring and helicopters the rest: with 3 and 1 the angles
    // are 0, 90, 180 and, for the helicopter, 270 degrees. A total of 0 never reaches this
    // division.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(total);
    engine::vec3 at = p->position() + radius * engine::vec3(std::sin(angle), 0, std::cos(angle));
    const bool heli = i >= soldiers;
    if (heli) at.y = kHelicopterHeight;
    const engine::TemplateRef& t = gm->enemies[heli ? kHelicopter : kSoldier];
    // An empty template or a failed instantiate is skipped, so the result can be lower than the
    // number asked for.
    if (t && world_.instantiate(t.root(), at, engine::quat(1, 0, 0, 0))) ++placed;
  }
  return placed;
}

int Run::enemiesInRange() const {
  int n = 0;
  for (auto* s : world_.findObjectsOfType<vont::Vont_EnemyFireGrounded>()) n += s->isInRange && !s->dead;
  for (auto* h : world_.findObjectsOfType<vont::Vont_EnemyHeliShooter>()) n += h->isInRange && !h->dead;
  return n;
}

// A round of the city on its roads (centre lines at x and z of -150, -75, 0, 75
// and 150) through ten of the pickup spawners: junctions and spawners in turn.
constexpr float kRound[][2] = {
    {0, -100}, {0, 20}, {0, 75}, {40, 75}, {75, 75}, {75, 60}, {75, 0}, {150, 0}, {150, 20}, {150, -150},
    {112.5f, -150}, {0, -150}, {-150, -150}, {-150, -40}, {-150, 75}, {-112.5f, 75}, {-75, 75}, {-75, 110},
    {-75, 75}, {0, 75}};

PickupTour::PickupTour(engine::World& world) : world_(world) {
  for (auto& point : kRound) stops_.push_back({point[0], 0, point[1]});
}

void PickupTour::drive() {
  auto* fm = vont::FreeModeManager::instance.get();
  engine::SceneObject* p = fm ? fm->activePlayer.get() : nullptr;
  if (!p || stops_.empty()) return;
  auto& in = engine::VirtualInput::get();
  const double now = world_.time.time;
  const engine::vec3 target = stops_[next_];
  const float distance = flatDistance(p->position(), target);
  // Height is ignored, as the stops all lie at y 0. The frame that reaches a stop sets no axes;
  // steering for the next one begins on the following call.
  if (distance < 5) {
    next_ = (next_ + 1) % stops_.size();
    reached_ += 1;
    return;
  }
  const auto* car = p->get<kits::CarController>();
  const auto* bike = p->get<kits::BikeController>();
  const float kmh = car ? car->speed() : bike ? bike->speed() : 0;
  const float error = turnTo(headingOf(p->forward()), headingOf(target - p->position()));
  if (now < reverseUntil_) {
    in.setAxis("Vertical", -1);
    // Steering is mirrored because a vehicle rolling backwards swings its nose the other way, so
    // backing off still turns it towards the target.
    in.setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
    return;
  }
  if (std::abs(kmh) < 1.5f) {
    // The 76th slow frame in a row starts 1.2 seconds of reversing; one faster frame clears the
    // count.
    if (++stuckFrames_ > 75) {
      stuckFrames_ = 0;
      reverseUntil_ = now + 1.2;
    }
  } else {
    stuckFrames_ = 0;
  }
  // Speed falls with distance: 60 from 18 m out, 36 at 10 m. A heading more than 35 degrees off
  // caps it at 18, so sharp corners are taken slowly.
  float wanted = std::min(60.0f, 6 + distance * 3);
  if (std::abs(error) > 35) wanted = std::min(wanted, 18.0f);
  in.setAxis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
  // The gap between the limits stops throttle and brake alternating: with 36 wanted, it
  // accelerates below 34, brakes above 42 and coasts between.
  in.setAxis("Vertical", kmh < wanted - 2 ? 1.0f : kmh > wanted + 6 ? -1.0f : 0.0f);
}

Census census(engine::World& world) {
  Census c;
  for (auto& root : world.roots()) {
    count(*root, c);
    if (root->get<vont::CollectPickup>())
      c.pickups += 1;
    else if (root->get<vont::EnableGuns>())
      c.boosts += 1;
    else if (root->compareTag("Enemy") || root->compareTag("EnemyCar") || root->compareTag("EnemyTank"))
      c.enemies += 1;
  }
  // Without a physics system both counts stay 0; the lookup is not meant to add one.
  if (auto* physics = world.findSystem<engine::PhysicsWorld>()) {
    c.bodies = static_cast<double>(physics->bodyCount());
    c.colliders = static_cast<double>(physics->colliderCount());
  }
  c.delayedCalls = static_cast<double>(world.invoker().size());
  c.routines = static_cast<double>(world.runningRoutines());
  return c;
}

bool tap(engine::World& world, std::string_view path) {
  engine::SceneObject* o = world.find(path);
  // A missing object, one hidden by itself or a parent, or one without a button gives false, as
  // does a tap the button refuses.
  auto* b = o && o->activeInHierarchy() ? o->get<engine::Button>() : nullptr;
  return b && b->tap();
}

}  // namespace bench_support::free_roam
