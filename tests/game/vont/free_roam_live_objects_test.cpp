// Free roam played for minutes of simulated time with virtual inputs: the car
// drives round the city on its roads through pickup spawners (taking pickups,
// so that their spawners lay new ones), the enemy spawners and the Vont
// manager's runs lay enemies that fire at it, the traffic drives both loops.
// What comes and goes (enemies, boosts, bullets, blasts, delayed calls,
// routines) must not pile up: the rest of the world after several minutes is
// what it was after the first. The player cannot die here, so that the run lasts.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/collider.hpp"
#include "game/combat/launched_shot.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/enable_guns.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

// A round of the city on its roads (centre lines at x and z of -150, -75, 0, 75
// and 150) through ten of the pickup spawners: junctions and spawners in turn.
constexpr float kRound[][2] = {
    {0, -100}, {0, 20}, {0, 75}, {40, 75}, {75, 75}, {75, 60}, {75, 0}, {150, 0}, {150, 20}, {150, -150},
    {112.5f, -150}, {0, -150}, {-150, -150}, {-150, -40}, {-150, 75}, {-112.5f, 75}, {-75, 75}, {-75, 110},
    {-75, 75}, {0, 75}};

// Drives the round again and again: a marker object stands at each of its
// points, and the next is the objective once the car is within 5 m of one.
class RoamingLevel : public FreeRoamLevel {
 public:
  RoamingLevel() : FreeRoamLevel(FreeRoamTarget::scorePickup) {}
  bool load(engine::World& world, const PlaythroughOptions& options) override {
    if (!FreeRoamLevel::load(world, options)) return false;
    const float ground = world.find("City")->position().y;
    for (auto& point : kRound) {
      stops_.push_back(&world.create("RoundPoint"));
      stops_.back()->setPosition({point[0], ground, point[1]});
    }
    return true;
  }
  Outcome outcome() const override {
    auto* fm = freeRoam();
    return fm && fm->gameOver ? Outcome::lost : Outcome::none;
  }
  engine::SceneObject* objective() const override {
    engine::SceneObject* p = player();
    if (!p || stops_.empty()) return nullptr;
    if (playtest::flatDistance(p->position(), stops_[next_ % stops_.size()]->position()) < 5) ++next_;
    return stops_[next_ % stops_.size()];
  }
  // No mission is taken: their dialogs stay unread.
  std::vector<engine::SceneObject*> boxes() const override { return {}; }
  size_t reached() const { return next_; }

 private:
  std::vector<engine::SceneObject*> stops_;
  mutable size_t next_ = 0;
};

// What the spawners and the Vont manager keep laying and what takes them away
// again: pickups, boosts and enemies, each laid as a scene root of its own.
// Shots in flight (the enemies' bullets and rockets) come and go from one moment to the next.
enum Kind { pickup, boost, enemy, shot, kinds };

int kindOf(const engine::SceneObject& root) {
  if (root.get<vont::CollectPickup>()) return pickup;
  if (root.get<vont::EnableGuns>()) return boost;
  if (root.get<combat::LaunchedShot>()) return shot;
  for (const char* tag : {"Enemy", "EnemyCar", "EnemyTank"})
    if (root.compareTag(tag)) return enemy;
  return -1;
}

struct Census {
  // Everything else: the city, traffic, pedestrians, forms, HUD, bullets and blasts,
  // less the minimap's icons.
  size_t objects = 0, components = 0;
  // Colliders in the physics world, less those of the laid population.
  long colliders = 0;
  size_t routines = 0;
  size_t laid[kinds] = {};
  size_t delayedCalls = 0;
  size_t mapIcons = 0, mapMarkers = 0;
};

// The minimap keeps an icon object for each marker it shows: they come and go
// with the laid population and are counted apart.
void count(const engine::SceneObject& o, Census& c) {
  c.objects += 1;
  c.components += o.components().size();
  const bool map = o.get<kits::Minimap>() != nullptr;
  for (auto& child : o.children()) {
    if (map && child->name.starts_with("Marker "))
      c.mapIcons += 1;
    else
      count(*child, c);
  }
}

Census census(engine::World& world) {
  Census c;
  for (auto& root : world.roots()) {
    const int kind = kindOf(*root);
    if (kind < 0) {
      count(*root, c);
      continue;
    }
    c.laid[kind] += 1;
    for (auto* collider : root->getAllInChildren<engine::Collider>())
      c.colliders -= collider->isActiveAndEnabled() ? 1 : 0;
  }
  if (auto* physics = world.findSystem<engine::PhysicsWorld>()) c.colliders += static_cast<long>(physics->colliderCount());
  c.delayedCalls = world.invoker().size();
  c.routines = world.runningRoutines();
  c.mapMarkers = world.findObjectsOfType<kits::MinimapMarker>().size();
  return c;
}

size_t childrenOf(engine::World& world, std::string_view group) {
  engine::SceneObject* g = world.find(group);
  return g ? g->childCount() : 0;
}

TEST(FreeRoamLiveObjects, MinutesOfPlayPileNothingUp) {
  auto roaming = std::make_unique<RoamingLevel>();
  RoamingLevel& level = *roaming;
  playtest::Playthrough play(std::move(roaming), PlaythroughOptions{});
  ASSERT_TRUE(play.loaded());
  play.step();
  vont::FreeModeManager* fm = FreeRoamLevel::freeRoam();
  auto* gm = vont::Vont_GameManager::instance.get();
  ASSERT_TRUE(fm && gm);
  fm->playerHealth = fm->maxHealth = 1e9f;
  engine::World& world = play.world();

  auto playUntil = [&](double minutes) {
    while (play.now() < minutes * 60) play.step();
  };
  playUntil(1);
  const Census first = census(world);
  playUntil(8);
  const Census later = census(world);

  EXPECT_EQ(later.objects, first.objects);
  EXPECT_EQ(later.components, first.components);
  EXPECT_EQ(later.colliders, first.colliders);
  EXPECT_EQ(later.routines, first.routines);
  // The laid population stays within what lays it: a pickup a spawner, a boost
  // of each kind a boost point, an enemy a spawner and the Vont manager's runs.
  const size_t spawners = childrenOf(world, "Pickups");
  EXPECT_LE(later.laid[pickup], spawners);
  EXPECT_LE(later.laid[boost], 2 * childrenOf(world, "BoostPoint"));
  EXPECT_LE(later.laid[enemy], childrenOf(world, "EnemySpawners") + static_cast<size_t>(gm->maxEnemies));
  // An icon on the minimap for a marker that lives, no more.
  EXPECT_LE(later.mapIcons, later.mapMarkers);
  // Pending calls: at most a renewal a spawner and the manager's repeating run.
  EXPECT_LE(later.delayedCalls, spawners + 1);

  // The run was play: pickups taken and their spawners passed again.
  EXPECT_GT(fm->totalScore, 0);
  EXPECT_GE(level.reached(), std::size(kRound));
  EXPECT_FALSE(fm->gameOver);
}

}  // namespace
}  // namespace vont_test
