// Free-roam spawners: pickups laid flat at the pickup height and renewed 10 s
// after a drive through once taken, never piled up, enemies replaced 10 s after they die or a hazard
// takes them; and the hazard itself.

#include <cmath>

#include "engine/physics/collision.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/destroy_enemy_and_player.hpp"
#include "game/vont/free_roam/spawn_pickup.hpp"
#include "tests/game/vont/free_roam_pickups_scene.hpp"

namespace vont_test {
namespace {

using vont::SpawnPickup;

// Checks what free-roam spawners lay and when they lay it again, and what a hazard removes. A
// spawner lays its template's copy on its first frame, so the tests run a frame before they act.
// They then move a body through a volume, kill or remove the copy, and count the scene roots with
// the template's name. Most waits stop just before and just after the ten-second mark, and a
// further long wait shows that no second copy follows. The manager supplies the score and health
// that these events change.
const vec3 kSpawnerAt{0, 5, 0};

class PickupSpawnerTest : public FreeRoamScene {
 protected:
  engine::SceneObject& spawnerObject = zone("Spawner", kSpawnerAt, vec3(4));
  SpawnPickup& spawner = spawnerObject.add<SpawnPickup>();

  // This template is bare, with no collider and no pickup behaviour, so a car passing through
  // cannot take it. Tests that need it taken use the derived fixture.
  PickupSpawnerTest() { spawner.pickups = makeTemplate("Pickup"); }
};

TEST_F(PickupSpawnerTest, LaysItsPickupFlatAtThePickupHeightOnItsFirstFrame) {
  frames(1);
  std::vector<engine::SceneObject*> pickups = named("Pickup");
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_NEAR(pickups[0]->position().y, vont::kPickupHeight, 1e-4);
  EXPECT_NEAR(pickups[0]->position().x, kSpawnerAt.x, 1e-4);
  // A rotation and its negated quaternion are the same orientation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(pickups[0]->rotation(), engine::fromEuler(vec3(-90, 0, 0)))), 1, 1e-5);
}

// The spawner's own pickup, lying in its volume: a drive through takes it.
class TakenPickupSpawnerTest : public PickupSpawnerTest {
 protected:
  TakenPickupSpawnerTest() {
    // Lays the pickup at the spawner's own height, in the middle of the 4-unit volume, so that one
    // drive through touches both the spawner and the pickup.
    spawner.placeHeight = kSpawnerAt.y;
    spawner.pickups = makeTemplate("Pickup", [](engine::SceneObject& p) {
      p.add<engine::SphereCollider>().isTrigger = true;
      p.add<vont::CollectPickup>().isAmmoPickup = true;
    });
  }
};

TEST_F(PickupSpawnerTest, DrivingPastItsUntakenPickupLaysNoMore) {
  engine::SceneObject& car = form(Form::car);
  frames(1);
  // The passes are about 6 s apart, so the ten-second wait after an early pass would end inside
  // this loop. The 11 s afterwards cover the wait after the last pass.
  for (int pass = 0; pass < 4; ++pass) {
    driveThrough(car, kSpawnerAt);
    seconds(6);
  }
  seconds(11);
  EXPECT_EQ(named("Pickup").size(), 1u);
}

TEST_F(TakenPickupSpawnerTest, ATakenPickupIsRenewedTenSecondsAfterTheDriveThrough) {
  engine::SceneObject& car = form(Form::car);
  frames(1);
  driveThrough(car, kSpawnerAt);  // takes it at 0.04 s
  EXPECT_EQ(manager.totalScore, vont::CollectPickup::kPoints);
  seconds(3);
  driveThrough(car, kSpawnerAt);  // nothing to take at 3.08 s
  // The clock stands at 3.10 s and this brings it to 9.90 s. The pickup taken at 0.04 s is due
  // back at 10.04 s, so it is still absent here and present at 10.10 s.
  seconds(6.8);
  EXPECT_TRUE(named("Pickup").empty());
  seconds(0.2);
  EXPECT_EQ(named("Pickup").size(), 1u) << "10 s after the take";
  // Runs to 14.10 s, beyond the 13.08 s at which the second drive through would have laid another
  // pickup.
  seconds(4);
  EXPECT_EQ(named("Pickup").size(), 1u) << "the second drive through lays no second pickup";
  EXPECT_EQ(spawner.laidPickup(), named("Pickup").at(0));
}

TEST_F(PickupSpawnerTest, APickupDestroyedOtherwiseIsRenewedAfterTheNextDriveThrough) {
  engine::SceneObject& car = form(Form::car);
  frames(1);
  // Removes the pickup without a drive through, so nothing has asked for a new one yet. The frame
  // after it lets the removal take effect before the car comes by.
  world.destroy(*named("Pickup").at(0));
  frames(1);
  driveThrough(car, kSpawnerAt);
  seconds(10.1);
  EXPECT_EQ(named("Pickup").size(), 1u);
}

TEST_F(PickupSpawnerTest, OnlyThePlayersBodyAsksForMore) {
  frames(1);
  driveThrough(form(Form::robot, "CharPlayer"), kSpawnerAt);
  driveThrough(form(Form::car, "TrafficCar"), kSpawnerAt);
  seconds(11);
  EXPECT_EQ(named("Pickup").size(), 1u);
}

// A soldier of free roam: tagged "Enemy", with its grounded shooter.
engine::TemplateRef soldierTemplate() {
  return makeTemplate("Soldier", [](engine::SceneObject& s) {
    s.tag = "Enemy";
    s.add<engine::CapsuleCollider>();
    // A single ReduceEnemyHealth(40) is therefore enough to kill a soldier.
    s.add<vont::Vont_EnemyFireGrounded>().enemyHealth = 40;
  });
}

class EnemySpawnerTest : public FreeRoamScene {
 protected:
  engine::SceneObject& spawnerObject = world.create("Spawner");
  SpawnPickup& spawner = spawnerObject.add<SpawnPickup>();

  EnemySpawnerTest() {
    spawnerObject.setPosition(kSpawnerAt);
    // The settings must be in place before the first frame, because the spawner lays its copy
    // then. The frame at the end means each test starts with a soldier standing.
    spawner.isEnemy = true;
    spawner.pickups = soldierTemplate();
    frames(1);
  }

  // Looks the soldier up by name on every call, so after a replacement it finds the new one and
  // not the removed one. It gives null when there are too few soldiers, which is why tests assert
  // it before use.
  vont::Vont_EnemyFireGrounded* soldier(size_t i = 0) {
    std::vector<engine::SceneObject*> soldiers = named("Soldier");
    return i < soldiers.size() ? soldiers[i]->get<vont::Vont_EnemyFireGrounded>() : nullptr;
  }
};

TEST_F(EnemySpawnerTest, PlacesItsEnemyWhereItStandsAndTellsItWhoMadeIt) {
  ASSERT_TRUE(soldier());
  // An enemy keeps the spawner's full position, whereas a pickup is moved to the pickup height.
  EXPECT_EQ(soldier()->object().position(), kSpawnerAt);
  EXPECT_EQ(soldier()->spawnPickup.get(), &spawner);
}

TEST_F(EnemySpawnerTest, AReplacementComesTenSecondsAfterADeath) {
  soldier()->ReduceEnemyHealth(40);
  EXPECT_EQ(manager.totalScore, 50);
  // The ten seconds count from the death. If they began when the body is removed, 3 s later, the
  // replacement would come at about 13 s and the check at 10.1 s would fail.
  seconds(9.9);
  EXPECT_EQ(named("Soldier").size(), 0u) << "the dead soldier is removed after 3 s";
  seconds(0.2);
  ASSERT_EQ(named("Soldier").size(), 1u);
  EXPECT_EQ(soldier()->spawnPickup.get(), &spawner) << "the replacement is replaced in its turn";
}

// The volume reaches 5 units from the origin in each direction. The spawner at x = 100 and bodies
// waiting at x = -200 are well outside, so a touch happens only when a test moves something in.
class HazardTest : public FreeRoamScene {
 protected:
  engine::SceneObject& hazardObject = zone("Water", vec3(0), vec3(10));
  vont::DestroyEnemyAndPlayer& hazard = hazardObject.add<vont::DestroyEnemyAndPlayer>();

  // The soldier of an enemy spawner away from the hazard, as a body that can
  // walk into it.
  engine::SceneObject& spawnedSoldier() {
    engine::SceneObject& spawnerObject = world.create("Spawner");
    spawnerObject.setPosition(vec3(100, 0, 0));
    auto& spawner = spawnerObject.add<SpawnPickup>();
    spawner.isEnemy = true;
    spawner.pickups = soldierTemplate();
    frames(1);
    // The reference is to this one copy and must not be used once the hazard or its death has
    // removed it. A replacement is a new object without the body added below.
    engine::SceneObject& soldier = *named("Soldier").at(0);
    soldier.add<engine::Rigidbody>().isKinematic = true;
    return soldier;
  }
};

TEST_F(HazardTest, ASpawnedEnemyItTakesIsReplacedOnce) {
  spawnedSoldier().setPosition(vec3(0));
  frames(1);
  EXPECT_TRUE(named("Soldier").empty());
  EXPECT_EQ(manager.totalScore, 0) << "a hazard's kill earns nothing";
  seconds(9.9);
  EXPECT_TRUE(named("Soldier").empty());
  seconds(0.2);
  EXPECT_EQ(named("Soldier").size(), 1u);
  // The replacement stands at x = 100, out of the hazard's reach, so nothing takes it during this
  // wait. A second one could only come from the first loss being counted twice.
  seconds(11);
  EXPECT_EQ(named("Soldier").size(), 1u) << "one replacement for one loss";
}

TEST_F(HazardTest, ADeadEnemyFallingInIsNotReplacedTwice) {
  engine::SceneObject& soldier = spawnedSoldier();
  // The death starts the wait for a replacement, and the body then lands in the hazard before it
  // is cleared away. Both events concern the same soldier, so the spawner must answer them with
  // one replacement.
  soldier.get<vont::Vont_EnemyFireGrounded>()->ReduceEnemyHealth(40);
  soldier.setPosition(vec3(0));
  seconds(10.2);
  EXPECT_EQ(named("Soldier").size(), 1u);
  seconds(11);
  EXPECT_EQ(named("Soldier").size(), 1u);
}

struct TouchCase {
  const char* tag;
  bool removed;
};

// GoogleTest finds this by its name and argument types and uses it to print a failing case as, for
// example, "Enemy removed" instead of raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.tag << (c.removed ? " removed" : " stays"); }

class HazardTouchTable : public HazardTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HazardTouchTable, ClearsEnemiesAndPedestriansOnly) {
  engine::SceneObject& other = body("Other", kAway, GetParam().tag);
  // The object may be destroyed during the frames below, so its fate is read through this
  // reference and not through other.
  engine::Ref<engine::SceneObject> alive(&other);
  other.setPosition(vec3(0));
  frames(2);
  EXPECT_EQ(!alive, GetParam().removed);
}

// The last argument names each case after its tag. GoogleTest needs these names to be unique and
// made of letters and digits, so a new tag must fit that.
INSTANTIATE_TEST_SUITE_P(Tags, HazardTouchTable,
                         ::testing::Values(TouchCase{"Enemy", true}, TouchCase{"Human", true},
                                           TouchCase{"EnemyCar", false}, TouchCase{"TrafficCar", false},
                                           TouchCase{"Player", false}),
                         [](const ::testing::TestParamInfo<TouchCase>& p) { return std::string(p.param.tag); });

TEST_F(HazardTest, ThePlayerDrivingInTakesTheDeadlyDamageOnce) {
  manager.playerHealth = manager.maxHealth = 100;
  engine::SceneObject& car = form(Form::car);
  car.setPosition(vec3(0));
  // The car stays inside for three frames, yet the damage is taken off once and not per frame.
  frames(3);
  EXPECT_FLOAT_EQ(manager.playerHealth, 100 - vont::DestroyEnemyAndPlayer::kDeadlyDamage);
}

TEST_F(HazardTest, ASolidHazardKillsOnCollisionToo) {
  hazardObject.get<engine::BoxCollider>()->isTrigger = false;
  manager.playerHealth = manager.maxHealth = 100;
  // form() would give a kinematic body far away, which cannot crash into anything. The car is
  // built by hand above the hazard instead, and so has to be made the manager's active player
  // here.
  engine::SceneObject& car = body("Car", vec3(0, 8, 0), "Player", false);
  car.add<kits::CarController>();
  manager.activePlayer = &car;
  // The hazard's top is at y = 5 and the car's centre starts at y = 8. Ten frames of 0.02 s at 20
  // units per second cover 4 units, enough to close the gap.
  car.get<engine::Rigidbody>()->setVelocity(vec3(0, -20, 0));
  frames(10);
  EXPECT_FLOAT_EQ(manager.playerHealth, 100 - vont::DestroyEnemyAndPlayer::kDeadlyDamage);
}

}  // namespace
}  // namespace vont_test
