// The Vont manager in the free-roam scene: spawning runs with their clearance
// tests and heights, the form after each transformation with its buttons, the
// timed guns, the free-roam clock started with play, and kills of enemies that
// no spawner placed.

#include <gtest/gtest.h>

#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/vont/free_roam_managers_fixture.hpp"

namespace vont_test {
namespace {

// Cuts the fixture's spawn data down so that the manager's random draws have one possible outcome.
// Of the six spawn points kept, indices 0 to 4 are the player's start points and index 5 is the
// pickup point. Tests may change this data further before begin() or between runs.
class FreeBranch : public FreeRoamFixture {
 protected:
  FreeBranch() {
    // One enemy point and one pickup point: every draw lands on them.
    manager->spawnPoints.resize(6);
    enemyPoint = &world.create("EnemyPoint");
    enemyPoint->setPosition({0, 5, 200});
    manager->enemySpawnPoints = {enemyPoint};
    manager->enemies = {taggedTemplate("Tank", "EnemyTank")};
    manager->gunPartcile = {taggedTemplate("GunPickup", "Particle"), taggedTemplate("NosPickup", "Particle")};
  }
  // Removes the root objects with exactly this name. The frame after the loop lets the removal
  // finish, so that a following run finds the point free.
  void removeNamed(const std::string& name) {
    for (auto& r : world.roots())
      if (r->name == name) world.destroy(*r);
    world.frame(kDt);
  }
  // Something tagged `tag` stands by the enemy point when the spawning runs.
  void expectBlockedEnemyPoint(const char* tag) {
    begin();
    auto& blocker = world.create("Blocker");
    blocker.tag = tag;
    // The box is 2 wide and centred 6 along x, so its nearest face is 5 from the enemy point: near
    // enough to block it without covering it.
    blocker.setPosition(enemyPoint->position() + engine::vec3(6, 0, 0));
    blocker.add<engine::BoxCollider>().size = engine::vec3(2);
    world.frame(kDt);
    manager->ActiveEnemies();
    EXPECT_EQ(countNamed("Tank"), 0);
    EXPECT_EQ(manager->spawnedEnemies, 0);
    // The pickup is still placed: a blocked enemy point skips the enemy, not the rest of the run.
    EXPECT_EQ(countNamed("GunPickup"), 1);
  }
  engine::SceneObject* enemyPoint = nullptr;
};

TEST_F(FreeBranch, TheSixthRunAfterFiveSpawnsPlacesNothing) {
  begin();
  manager->Cancel();  // runs by hand below
  // Clearing the points after each run keeps them free, so a later run places nothing because of
  // the limit and not because something stands there. Removing the tanks does not lower
  // spawnedEnemies: it counts enemies placed, not enemies alive.
  for (int run = 0; run < 5; ++run) {
    manager->ActiveEnemies();
    removeNamed("Tank");
    removeNamed("GunPickup");
    removeNamed("NosPickup");
  }
  EXPECT_EQ(manager->spawnedEnemies, 5);
  manager->ActiveEnemies();
  world.frame(kDt);
  EXPECT_FALSE(manager->spawnEnemy);
  EXPECT_EQ(countNamed("Tank") + countNamed("GunPickup") + countNamed("NosPickup"), 0);
}

TEST_F(FreeBranch, ABlockedEnemyPointGetsPickupsOnly) { expectBlockedEnemyPoint("TrafficCar"); }

// Free-roam soldiers are tagged "Enemy" (shot and run over alike): one stands in the way too.
TEST_F(FreeBranch, AFreeRoamSoldierBlocksAnEnemyPointToo) { expectBlockedEnemyPoint("Enemy"); }

TEST_F(FreeBranch, AnOccupiedPickupPointGetsNoSecondPickup) {
  begin();
  // Both draws land on the one pickup point: the second finds the first's pickup.
  manager->ActiveEnemies();
  EXPECT_EQ(countNamed("GunPickup"), 1);
  EXPECT_EQ(countNamed("NosPickup"), 0);
  // A second run finds the first run's pickup still lying there, so the point stays at one pickup
  // across runs as well as within one.
  manager->ActiveEnemies();
  EXPECT_EQ(countNamed("GunPickup"), 1);
  EXPECT_EQ(countNamed("NosPickup"), 0);
}

TEST_F(FreeBranch, SpawnedEnemiesTakeTheHeightOfTheirKind) {
  struct Case {
    const char* tag;
    float height;
  };
  // Tanks and cars get fixed heights, whatever the point's own. The third tag has none and keeps
  // the point's y of 5. Three runs stay below the limit of five spawns.
  for (const Case c : {Case{"EnemyTank", -30}, Case{"EnemyCar", -31.24f}, Case{"EnemyTerrorist", 5}}) {
    SCOPED_TRACE(c.tag);
    manager->enemies = {taggedTemplate(std::string("Enemy-") + c.tag, c.tag)};
    manager->ActiveEnemies();
    engine::SceneObject* enemy = nullptr;
    for (auto& r : world.roots())
      if (r->name == std::string("Enemy-") + c.tag) enemy = r.get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->position().y, c.height);
    EXPECT_FLOAT_EQ(enemy->position().z, 200);
    // Clears the point for the next case.
    world.destroy(*enemy);
    world.frame(kDt);
  }
}

// The start point gives the player its heading as well as its place.
TEST_F(FreeBranch, ThePlayerStartsOnAStartPointFacingItsWay) {
  // Turns the points to 30, 60, 90, 120 and 150 degrees, so no two share a heading and none has
  // the default one. This comes before begin(), which places the player.
  for (int i = 0; i < 5; ++i) manager->spawnPoints[i]->setRotation(engine::fromEuler(engine::vec3(0, 30.0f * (i + 1), 0)));
  begin();
  int on = -1;
  for (int i = 0; i < 5; ++i)
    if (glm::distance(manager->player->position(), manager->spawnPoints[i]->position()) < 1e-3f) on = i;
  ASSERT_GE(on, 0) << "on one of the five start points";
  // A quaternion and its negative are the same rotation, so the dot product is compared by
  // magnitude. A neighbouring point's heading, 30 degrees off, would give cos 15°, about 0.966,
  // and fail.
  EXPECT_NEAR(std::abs(glm::dot(manager->player->rotation(), manager->spawnPoints[on]->rotation())), 1, 1e-5);
}

TEST_F(FreeBranch, MissingSpawnDataIsLoggedAndSkipped) {
  begin();
  // Five points are the start points alone, with none left for pickups. Both lists are short at
  // once to show that the missing pickups do not stop the run before it reports the missing
  // enemies.
  manager->spawnPoints.resize(5);
  manager->enemies.clear();
  engine::log::Capture log;
  manager->ActiveEnemies();
  EXPECT_TRUE(log.contains("no pickups placed"));
  EXPECT_TRUE(log.contains("no enemy placed"));
  EXPECT_EQ(manager->spawnedEnemies, 0);
}

TEST_F(FreeBranch, TheContentCheckerRefusesSpawnDataThatCannotRun) {
  const engine::TypeInfo* type = engine::Registry::get().find("Vont_GameManager");
  ASSERT_TRUE(type && type->check);
  // The check returns its complaint as text, and an empty string means the data is accepted.
  EXPECT_EQ(type->check(*manager), "");
  manager->spawnPoints.resize(5);
  EXPECT_NE(type->check(*manager), "");
  manager->isFreeMode = false;  // a mission scene has no spawning
  EXPECT_EQ(type->check(*manager), "");
}

// One transformation number with the form it ends in and the buttons that must show afterwards.
struct FormCase {
  int transNum;
  const char* form;
  bool carToRob, bikeToRob, robToCar, robToBike;
};

// Numbers 0 and 1 both end in the robot, but each has its own camera, canvas and figure, so these
// are looked up by transNum and not by form. The cases run in sequence on one manager, so each
// also has to undo the buttons of the one before.
TEST_F(FreeBranch, EachTransformationLeavesItsFormAndButtons) {
  const FormCase cases[] = {
      {0, "Robot", false, false, true, true},
      {1, "Robot", false, false, true, true},
      {2, "Car", true, false, false, false},
      {3, "Bike", false, true, false, false},
  };
  begin();
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.transNum);
    manager->EnableFreeModePlayer(c.transNum);
    engine::SceneObject* form = world.find(c.form);
    EXPECT_EQ(manager->activePlayer.get(), form);
    EXPECT_TRUE(form->activeSelf());
    EXPECT_TRUE(cameras[static_cast<size_t>(c.transNum)]->activeSelf());
    EXPECT_TRUE(canvases[static_cast<size_t>(c.transNum)]->activeSelf());
    const engine::vec3 figure = manager->transformations[static_cast<size_t>(c.transNum)]->position();
    // The form appears 2 above the figure that played the transformation, at the same x.
    EXPECT_NEAR(form->position().y, figure.y + 2, 1e-4f);
    EXPECT_NEAR(form->position().x, figure.x, 1e-4f);
    EXPECT_EQ(manager->carToRobBtn->activeSelf(), c.carToRob);
    EXPECT_EQ(manager->bikeToRobBtn->activeSelf(), c.bikeToRob);
    EXPECT_EQ(manager->robToCarBtn->activeSelf(), c.robToCar);
    EXPECT_EQ(manager->robToBikeBtn->activeSelf(), c.robToBike);
  }
  // The loop ends on the bike, yet the car's control flag is still set: changing form does not
  // clear it.
  EXPECT_TRUE(car->get<kits::CarController>()->controlEnabled);
  EXPECT_TRUE(bike->get<kits::BikeController>()->activeControl);

  // Form 5 does not exist: the current form stays and no button changes.
  engine::log::Capture log;
  manager->EnableFreeModePlayer(5);
  EXPECT_EQ(manager->activePlayer.get(), bike);
  EXPECT_TRUE(manager->bikeToRobBtn->activeSelf());
  EXPECT_FALSE(manager->robToCarBtn->activeSelf());
  EXPECT_TRUE(log.contains("no free-roam form 5"));
}

TEST_F(FreeBranch, GunsLastUntil20SecondsAfterTheLastPickup) {
  auto& gun = hidden("Gun");
  auto& button = hidden("GunButton");
  manager->Guns = {&gun};
  manager->gunBtns = {&button};
  begin();
  // This pair of calls stands for one pickup: the first stops a timer already running, the second
  // starts a new one. With pickups at 0 and 15 seconds the guns must last to 35: they are still on
  // at 34.9, long after the first timer's 20, and off at 35.1.
  manager->DisbaleGunsRoutines();
  manager->EnableGunTimer();
  step(15);
  manager->DisbaleGunsRoutines();
  manager->EnableGunTimer();
  step(19.9);
  EXPECT_TRUE(gun.activeSelf());
  EXPECT_TRUE(button.activeSelf());
  step(0.2);
  EXPECT_FALSE(gun.activeSelf());
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(FreeBranch, TheFreeRoamClockRunsFromPlayAndEndsTheRunAsAWinOnce) {
  begin();
  EXPECT_FALSE(timer->stop);
  EXPECT_NEAR(timer->timeLeft, 4000, 0.1f);
  EXPECT_TRUE(manager->carAudio);  // the cars' engines sound from the start
  fm->totalScore = 70;
  // Cuts the 4000-second clock short; the one-second step then runs past its end, leaving time for
  // a second win to show in the count below.
  timer->timeLeft = 0.5f;
  step(1);
  EXPECT_TRUE(freeUi->WinDialouge->activeSelf());
  EXPECT_EQ(freeUi->rewardText->text, "You have Earned 70 pts");
  EXPECT_EQ(launch::keys::Reward.get(), 70);
  EXPECT_EQ(flushedReward(), 70);
  EXPECT_EQ(analyticsCount("Free Mode Vont 0 Win"), 1);
  EXPECT_FALSE(freeUi->Next->activeSelf());  // free roam has no next level
  EXPECT_TRUE(timer->stop);
  EXPECT_FALSE(manager->isInvoking("ActiveEnemies"));
}

TEST_F(FreeBranch, AKillOfAnEnemyNoSpawnerPlacedScoresAndWinsNothing) {
  begin();
  auto& enemy = world.create("Soldier").add<vont::Vont_EnemyFireGrounded>();
  enemy.enemyHealth = 10;
  // Damage equal to the remaining health brings it to exactly 0, which already counts as a kill.
  enemy.ReduceEnemyHealth(10);
  EXPECT_FALSE(manager->isInvoking("updateSubObj"));
  // Gives a delayed win time to appear before the checks that there was none.
  step(2);
  EXPECT_EQ(fm->totalScore, vont::Vont_EnemyFireGrounded::kKillPoints);
  EXPECT_EQ(analyticsCount("Free Mode Vont 0 Win"), 0);
  EXPECT_FALSE(freeUi->WinDialouge->activeSelf());
  EXPECT_FALSE(manager->levelEnded());
}

// In free roam the manager hands points on to the free-mode manager's total, and its own
// pointsEarned stays 0, so nothing is counted twice.
TEST_F(FreeBranch, PointsGoToTheOneScoreOfTheRun) {
  begin();
  manager->PointsEarned(40);
  EXPECT_EQ(fm->totalScore, 40);
  EXPECT_EQ(fm->totalScoreText->text, "40");
  EXPECT_EQ(manager->pointsEarned, 0);
}

}  // namespace
}  // namespace vont_test
