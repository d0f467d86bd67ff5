// Vont's helicopter: range by squared distance, the sighting ray and the rocket
// delay it sets, the reload, its death and the kill in free roam.

#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/combat/combat_fixture.hpp"

namespace combat_test {
namespace {

using vont::Vont_EnemyHeliShooter;

// Sets up a helicopter at the origin with a turret, one launch point and a canvas, and a player
// 150 units behind it. An attempt to launch needs the player in range and the reload run down. A
// ray forward from the launch point then decides whether a rocket follows and how long it takes,
// so tests place a wall ahead to get one. An attempt starts the reload whether or not the ray
// strikes. The remaining tests cover the death, the delayed removal and the kill in free roam.
class HeliTest : public CombatTest {
 protected:
  HeliTest() {
    manager().activePlayer = &player;
    heliObject.tag = "EnemyTank";
    heliObject.setPosition({0, 0, 0});
    launch.setLocalPosition({0, 0, 2});
    heli.rocket = makeTemplate("Rocket");
    heli.WeaponsPivot = {&launch};
    heli.RocketReloadTime = 3;
    heli.maxRange = 40000;  // 200 units
    heli.blast = makeTemplate("Blast");
    heli.mainCanvas = &canvas;
  }

  // A wall across the launch point's line of sight, `distance` ahead of it.
  void wallAhead(float distance) {
    engine::SceneObject& wall = world.create("Wall");
    // The wall is 1 unit thick, so placing its centre half a unit further puts the near face
    // exactly `distance` from the launch point.
    wall.setPosition({0, 0, launch.position().z + distance + 0.5f});
    wall.add<engine::BoxCollider>().size = vec3(20, 20, 1);
  }

  engine::SceneObject& player = playerAt({0, 0, -150});  // behind: the ray never meets it
  engine::SceneObject& heliObject = world.create("Heli");
  engine::SceneObject& turret = world.create("Turret", &heliObject);
  engine::SceneObject& launch = world.create("Launch", &heliObject);
  engine::SceneObject& canvas = world.create("Canvas", &heliObject);
  Vont_EnemyHeliShooter& heli = heliObject.add<Vont_EnemyHeliShooter>();
};

struct HeliRangeCase {
  float distance;
  bool attempts;
};

TEST_F(HeliTest, AttemptsLaunchesOnlyWithinTheSquaredRange) {
  // Squared distances against 40000: 150 gives 22500, 250 gives 62500 and 199 gives 39601.
  for (const HeliRangeCase& c : {HeliRangeCase{150, true}, HeliRangeCase{250, false}, HeliRangeCase{199, true}}) {
    // Clearing the reload lets an attempt happen at once, so a value above 0 afterwards proves
    // that one was made in this case and not in an earlier one.
    heli._curRocketReload = 0;
    player.setPosition({0, 0, -c.distance});
    seconds(0.1);
    EXPECT_EQ(heli.isInRange, c.attempts) << c.distance;
    EXPECT_EQ(heli._curRocketReload > 0, c.attempts) << c.distance;
  }
}

TEST_F(HeliTest, KeepsItsTurretAndHealthBarTurnedToThePlayer) {
  player.setPosition({100, 0, 0});
  seconds(0.1);
  EXPECT_NEAR(turret.eulerAngles().y, 90, 0.1f);
  EXPECT_NEAR(canvas.eulerAngles().y, 90, 0.1f);
  EXPECT_EQ(heli.target.get(), &player);
}

TEST_F(HeliTest, ARayThatStrikesLaunchesARocketAfter18MillisecondsPerUnit) {
  wallAhead(50);
  world.frame(kDt);  // the first step sees the player and the frame fires
  ASSERT_EQ(heli.pivot.get(), &launch);
  double fired = world.time.time;
  double appeared = -1;
  for (int i = 0; i < 100 && appeared < 0; ++i) {
    world.frame(kDt);
    if (!named("Rocket").empty()) appeared = world.time.time;
  }
  // 50 units x 0.018 s = 0.9 s from the ray to the rocket. The margin covers a frame of rounding.
  EXPECT_NEAR(appeared - fired, 0.9, 0.03);
  auto rockets = named("Rocket");
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_NEAR(glm::length(rockets[0]->position() - launch.position()), 0, 1e-3f);
}

// The player is behind and there is no wall, so the ray strikes nothing. The reload still starts
// at 3 and has about 1 left after two more seconds.
TEST_F(HeliTest, ARayIntoTheOpenLaunchesNothingButStillReloads) {
  world.frame(kDt);
  EXPECT_FLOAT_EQ(heli._curRocketReload, 3);
  seconds(2.0);
  EXPECT_TRUE(named("Rocket").empty());
  EXPECT_NEAR(heli._curRocketReload, 1, 0.05f);
}

TEST_F(HeliTest, AttemptsComeEveryReloadWhileThePlayerStaysInRange) {
  wallAhead(10);  // 0.18 s delay
  heli.RocketReloadTime = 1;
  // Attempts come at about 0, 1 and 2 s, and their rockets appear 0.18 s later. An attempt at
  // about 3 s could not show its rocket before 3.18 s, hence exactly three.
  seconds(3.05);
  EXPECT_EQ(named("Rocket").size(), 3u);
}

TEST_F(HeliTest, LaunchesThatOutlastTheReloadAreAllPending) {
  // 200 x 0.018 = 3.6 s, so several launches are waiting at once. The rockets are due near 3.6,
  // 4.6 and 5.6 s, which gives none at 3.5 s, one at 4.5 s and two at 5.5 s. A single pending
  // launch, replaced at each reload, would lose some of them.
  wallAhead(200);  // 3.6 s delay, reload 1 s
  heli.RocketReloadTime = 1;
  seconds(3.5);
  EXPECT_TRUE(named("Rocket").empty());
  seconds(1.0);
  EXPECT_EQ(named("Rocket").size(), 1u);
  seconds(1.0);
  EXPECT_EQ(named("Rocket").size(), 2u);
}

TEST_F(HeliTest, DiesOnTheTenthShotOfFiveExplodesOnceAndGoesHalfASecondLater) {
  heli.useBlastOnDeath = true;
  auto& marker = heliObject.add<kits::MinimapMarker>();
  world.frame(kDt);
  for (int i = 0; i < 9; ++i) heli.ReduceEnemyHeliHealth(5);
  EXPECT_FALSE(heli.dead);
  heli.ReduceEnemyHeliHealth(5);
  EXPECT_TRUE(heli.dead);
  EXPECT_FLOAT_EQ(heli.heliHealth, 0);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(marker.shown());
  EXPECT_EQ(named("Blast").size(), 1u);
  // A hit after death still lowers the health, to -5, but must not place another blast.
  heli.ReduceEnemyHeliHealth(5);
  EXPECT_FLOAT_EQ(heli.heliHealth, -5);
  EXPECT_EQ(named("Blast").size(), 1u);
  engine::Ref<engine::SceneObject> gone(&heliObject);
  // Checks at 0.46 s and 0.52 s bracket the half-second delay before removal.
  seconds(0.46);
  EXPECT_TRUE(gone);
  seconds(0.06);
  EXPECT_FALSE(gone);
}

TEST_F(HeliTest, WithNoWeaponsPivotItOnlyReloads) {
  // An empty pivot list must be harmless: no launch point is picked, yet the reload runs as usual.
  heli.WeaponsPivot.clear();
  wallAhead(10);
  seconds(1.0);
  EXPECT_TRUE(named("Rocket").empty());
  EXPECT_GT(heli._curRocketReload, 0);
}

TEST_F(HeliTest, AKillInFreeRoamCountsForTheCarMission) {
  // The fixture has already created the mission manager. It is removed so that the free-roam
  // manager supplies the target and books the kill.
  world.destroyImmediate(manager().object());
  freeRoam().player = &player;
  freeRoam().isCarMission = freeRoam().isMissionAssigned = true;
  freeRoam().enemyCount = 4;
  freeRoam().currentCount = 6;
  auto& spawner = world.create("Spawner").add<SpawnerStandIn>();
  heli.spawnPickup = &spawner;
  seconds(0.1);
  EXPECT_EQ(heli.target.get(), &player);
  heli.ReduceEnemyHeliHealth(50);
  EXPECT_EQ(freeRoam().enemyCount, 3);
  EXPECT_EQ(freeRoam().currentCount, 7);
  EXPECT_EQ(freeRoam().shownCount, 7);
  EXPECT_EQ(spawner.spawned, 1);
}

}  // namespace
}  // namespace combat_test
