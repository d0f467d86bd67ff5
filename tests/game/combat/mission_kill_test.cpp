// Enemies in a mission level: each death reports its sub-objective, and the
// chain moves on 1 s after the last enemy of an objective has gone.

#include <gtest/gtest.h>

#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "tests/game/vont/mission_fixture.hpp"

namespace vont_test {
namespace {

using MissionKills = MissionFixture;

TEST_F(MissionKills, EachEnemyOfAnObjectiveIsASubObjectiveAndTheLastAdvancesTheChain) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  engine::SceneObject& fight = objective(0, 0);
  auto& gunnerObject = world.create("Gunner", &fight);
  auto& gunner = gunnerObject.add<vont::Vont_EnemyFireGrounded>();
  gunner.enemyHealth = 10;
  auto& truckObject = world.create("Truck", &fight);
  truckObject.setActive(false);  // the next sub-objective, shown when its turn comes
  auto& truck = truckObject.add<vont::Vont_EnemyDamage>();
  truck.enemyHealth = 10;
  auto& heliObject = world.create("Heli", &fight);
  heliObject.setActive(false);
  auto& heli = heliObject.add<vont::Vont_EnemyHeliShooter>();
  start(0);

  gunner.ReduceEnemyHealth(10);  // detached at once: two children left
  step(0.95);
  EXPECT_FALSE(truckObject.activeSelf());
  step(0.1);
  EXPECT_TRUE(truckObject.activeSelf());

  truck.ReduceEnemyHealth(10);  // removed at the end of the frame
  step(1.05);
  EXPECT_TRUE(heliObject.activeSelf());
  EXPECT_EQ(manager->objCount, 0);

  heli.ReduceEnemyHeliHealth(50);  // removed 0.5 s later, before the report is read
  step(0.95);
  EXPECT_EQ(manager->objCount, 0);
  step(0.1);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
  EXPECT_FALSE(fight.activeSelf());
}

}  // namespace
}  // namespace vont_test
