// Vont's enemy vehicle health and the kill bookkeeping it shares with the other enemies.

#include <ostream>

#include "game/vont/combat/vont_enemy_damage.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace combat_test {
namespace {

using vont::Vont_EnemyDamage;

class EnemyVehicleTest : public CombatTest {
 protected:
  EnemyVehicleTest() {
    carObject.tag = "EnemyCar";
    car.enemyHealth = 30;
    car.blast = makeTemplate("Blast");
    car.useBlastOnDeath = true;
    car.mainCanvas = &canvas;
  }
  // Members initialise in declaration order, before the constructor body runs: carObject must come
  // first, because the canvas takes it as parent and both components are added to it.
  engine::SceneObject& carObject = world.create("EnemyCar");
  engine::SceneObject& canvas = world.create("Canvas", &carObject);
  Vont_EnemyDamage& car = carObject.add<Vont_EnemyDamage>();
  kits::MinimapMarker& marker = carObject.add<kits::MinimapMarker>();
};

// Three hits of 10 take 30 to exactly 0, so zero counts as dead. The fourth hit lands while the
// object still exists, since removal waits for the end of the frame, and it must not place a
// second blast.
TEST_F(EnemyVehicleTest, DiesOnTheThirdHitExplodesOnceAndIsGoneAtTheEndOfThatFrame) {
  engine::Ref<engine::SceneObject> alive(&carObject);
  car.ReduceEnemyHealth(10);
  car.ReduceEnemyHealth(10);
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_TRUE(named("Blast").empty());
  car.ReduceEnemyHealth(10);
  EXPECT_FLOAT_EQ(car.enemyHealth, 0);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(marker.shown());
  EXPECT_FALSE(car.useBlastOnDeath);
  car.ReduceEnemyHealth(10);  // later in the same frame
  EXPECT_EQ(named("Blast").size(), 1u);
  world.frame(kDt);
  EXPECT_FALSE(alive);
  EXPECT_EQ(named("Blast").size(), 1u);
}

// One kill: the state before it, then the expected free-roam totals and the number of replacements
// asked of the spawner.
struct BookCase {
  const char* name;
  bool fromSpawner;
  bool carMission;
  int enemyCountBefore;
  int enemyCountAfter, currentCountAfter, points, missionsCompleted, spawned;
};

void PrintTo(const BookCase& c, std::ostream* os) {
  *os << c.name << ": enemies " << c.enemyCountBefore << " to " << c.enemyCountAfter << ", count "
      << c.currentCountAfter << ", points " << c.points << ", missions " << c.missionsCompleted << ", spawned "
      << c.spawned;
}

class KillBookTable : public EnemyVehicleTest, public ::testing::WithParamInterface<BookCase> {};

TEST_P(KillBookTable, AFreeRoamKillCountsOrScores) {
  const BookCase& c = GetParam();
  FreeRoamStandIn& fr = freeRoam();
  fr.isCarMission = fr.isMissionAssigned = c.carMission;
  fr.enemyCount = c.enemyCountBefore;
  // Starting at 3 rather than 0 shows that a counted kill adds one (3 to 4) instead of setting the
  // count.
  fr.currentCount = 3;
  auto& spawner = world.create("Spawner").add<SpawnerStandIn>();
  if (c.fromSpawner) car.spawnPickup = &spawner;
  car.ReduceEnemyHealth(30);
  EXPECT_EQ(fr.enemyCount, c.enemyCountAfter);
  EXPECT_EQ(fr.currentCount, c.currentCountAfter);
  EXPECT_EQ(fr.points, c.points);
  EXPECT_EQ(fr.missionsCompleted, c.missionsCompleted);
  EXPECT_EQ(spawner.spawned, c.spawned);
}

// In the third row the last enemy falls, 1 to 0, which completes the mission and puts enemyCount
// back to 10, while currentCount still goes from 3 to 4. Without a car mission both counts stay
// put and the kill earns 100 points.
INSTANTIATE_TEST_SUITE_P(
    Vont, KillBookTable,
    ::testing::Values(BookCase{"noCarMissionScores100", true, false, 10, 10, 3, 100, 0, 1},
                      BookCase{"carMissionCounts", true, true, 5, 4, 4, 0, 0, 1},
                      BookCase{"lastKillCompletesAndStartsAgainAt10", true, true, 1, 10, 4, 0, 1, 1},
                      BookCase{"noSpawnerCountsAsWell", false, true, 5, 4, 4, 0, 0, 0}),
    testing_support::ByName());

TEST_F(EnemyVehicleTest, AMissionKillReportsItsSubObjectiveWhichAdvancesOneSecondLater) {
  vont::Vont_GameManager& m = manager();
  car.ReduceEnemyHealth(30);
  EXPECT_TRUE(m.isInvoking("updateSubObj"));
  // Checking at 0.9 s and again at 1.1 s brackets the one-second delay without depending on the
  // exact frame.
  seconds(0.9);
  EXPECT_TRUE(m.isInvoking("updateSubObj"));
  seconds(0.2);
  EXPECT_FALSE(m.isInvoking("updateSubObj"));
}

TEST_F(EnemyVehicleTest, HitsLaterInTheFrameOfItsDeathBookNoSecondKill) {
  FreeRoamStandIn& fr = freeRoam();
  auto& spawner = world.create("Spawner").add<SpawnerStandIn>();
  car.spawnPickup = &spawner;
  car.ReduceEnemyHealth(30);
  car.ReduceEnemyHealth(10);  // a missile and a bullet in the same frame
  EXPECT_EQ(fr.points, 100);
  EXPECT_EQ(spawner.spawned, 1);
}

// The spawner reference alone selects the free-roam path here: with no free-roam manager to book
// it, the kill asks for no replacement, and it does not fall back to the mission chain either.
TEST_F(EnemyVehicleTest, ASpawnerKillWithoutTheFreeRoamManagerIsNotBooked) {
  vont::Vont_GameManager& m = manager();
  auto& spawner = world.create("Spawner").add<SpawnerStandIn>();
  car.spawnPickup = &spawner;
  car.ReduceEnemyHealth(30);
  EXPECT_EQ(spawner.spawned, 0);
  EXPECT_FALSE(m.isInvoking("updateSubObj"));
}

}  // namespace
}  // namespace combat_test
