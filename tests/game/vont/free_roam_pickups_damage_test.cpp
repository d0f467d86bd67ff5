// Damage in free roam: damageable traffic cars and what their destruction is
// worth, the shots and guns that reach them, enemy bullets, and soldiers that
// are both shootable and rammable.

#include <ostream>

#include "engine/core/log.hpp"
#include "engine/fx/particle_effect.hpp"
#include "game/combat/enemy_kinds.hpp"
#include "game/vont/combat/vont_bullet_script.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_hits.hpp"
#include "game/vont/combat/vont_missile_mover.hpp"
#include "game/vont/free_roam/car_damage.hpp"
#include "game/vont/free_roam/enemy_bullet_mover.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "kits/weapons/vehicle_gun.hpp"
#include "tests/game/vont/free_roam_pickups_scene.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using vont::CarDamage;

// One object carries both kinds of receiver, so each weapon can be checked for reaching the two of
// them once. It stands 10 m along +z, in the line of fire of the weapons placed nearer the origin,
// and its CarDamage starts with 40 health.
class CarDamageTest : public FreeRoamScene {
 protected:
  engine::SceneObject& carObject = body("Traffic", vec3(0, 0, 10), "TrafficCar");
  CarDamage& damage = carObject.add<CarDamage>();
  kits::DamageReceiver& receiver = carObject.add<kits::DamageReceiver>();

  CarDamageTest() {
    damage.car = &carObject;
    damage.blast = makeTemplate("Blast");
  }
};

// The two counters run against each other and add up to 10: `enemyCount` is the kills still to go,
// `currentCount` the kills made.
struct KillCase {
  const char* name;
  bool carMission;
  int enemyCountBefore;
  int points, enemyCountAfter, currentCountAfter;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name << ": " << c.points << " points"; }

class CarDamageKillTable : public CarDamageTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(CarDamageKillTable, FortyHealthHitTwiceForTwentyFiveIsOneKill) {
  const KillCase& c = GetParam();
  if (c.carMission) {
    manager.isMissionAssigned = manager.isCarMission = true;
    manager.stop = false;
  }
  manager.enemyCount = c.enemyCountBefore;
  // Fills in the matching number of kills made: 6 to go means 4 made, and the kill turns that into
  // 5 and 5. With 1 to go the kill completes the mission, which pays 300 and puts the counters
  // back to 10 and 0.
  manager.currentCount = 10 - c.enemyCountBefore;
  engine::log::Capture log;
  damage.ReduceEnemyHealth(25);
  EXPECT_TRUE(carObject.activeSelf()) << "15 health left";
  // 40 - 25 leaves 15, and the second hit takes more than that. It must still count as a single
  // kill.
  damage.ReduceEnemyHealth(25);
  EXPECT_EQ(manager.totalScore, c.points);
  EXPECT_EQ(manager.enemyCount, c.enemyCountAfter);
  EXPECT_EQ(manager.currentCount, c.currentCountAfter);
  EXPECT_FALSE(carObject.activeSelf());
  // The destroyed car is parked and switched off, not removed. Its health is filled to 50, more
  // than the 40 it began with, and `dead` is cleared, so it can be damaged again.
  EXPECT_EQ(carObject.position(), CarDamage::kParking);
  EXPECT_FLOAT_EQ(damage.health, 50);
  EXPECT_FALSE(damage.dead);
  EXPECT_TRUE(log.contains("Reduce Health Car"));
}

INSTANTIATE_TEST_SUITE_P(
    Missions, CarDamageKillTable,
    ::testing::Values(KillCase{"noMissionEarns100", false, 10, 100, 10, 0},
                      KillCase{"carMissionCountsAKill", true, 6, 0, 5, 5},
                      KillCase{"tenthKillCompletesWith300AndStartsAgainAt10", true, 1, 300, 10, 0}),
    testing_support::ByName());

TEST_F(CarDamageTest, TheBlastStaysOneAndAHalfSeconds) {
  damage.ReduceEnemyHealth(40);
  ASSERT_EQ(named("Blast").size(), 1u);
  // The car has been moved to its parking place by now, so the blast must have taken its position
  // before that.
  EXPECT_EQ(named("Blast")[0]->position(), vec3(0, 0, 10)) << "where the car was";
  seconds(1.44);
  EXPECT_EQ(named("Blast").size(), 1u);
  seconds(0.1);
  EXPECT_TRUE(named("Blast").empty());
}

TEST_F(CarDamageTest, AMissileHitReachesTheKitReceiverAndTheDamageableCarOnce) {
  receiver.health = 100;
  engine::SceneObject& m = world.create("Missile");
  m.setPosition(vec3(0, 0, 5));
  auto& rb = m.add<engine::Rigidbody>();
  rb.useGravity = false;
  // Keeps a small, fast body from passing through the car between two steps.
  rb.continuousCollision = true;
  m.add<engine::SphereCollider>().radius = 0.2f;
  auto& missile = m.add<vont::Vont_MissileMover>();
  missile.Lifetime = 5;
  // The fraction is dropped for both receivers: 10.9 takes 10, leaving 90 of 100 and 30 of 40. A
  // second delivery of the same hit would leave 80 and 20.
  missile.damage = 10.9f;
  frames(30);
  EXPECT_EQ(receiver.health, 90);
  EXPECT_FLOAT_EQ(damage.health, 30);
}

TEST_F(CarDamageTest, ABulletStreamBurstReachesBothOnce) {
  receiver.health = 100;
  engine::SceneObject& gunObject = world.create("RobotGun");
  auto& stream = gunObject.add<engine::ParticleEffect>();
  stream.speed = 100;
  // With the steady emission off, the six particles emitted below are the only ones. At a speed of
  // 100 they cover the 10 m in about 0.1 s, well within the time waited.
  stream.emissionEnabled = false;
  stream.collision = true;
  stream.lifetime = 2;
  gunObject.add<vont::Vont_BulletScript>().damage = 5.5f;
  frames(1);
  stream.emit(6);
  seconds(0.3);
  // The burst hurts once, not once for each particle, and 5.5 counts as 5. Six separate hits would
  // have left 70 and 10.
  EXPECT_EQ(receiver.health, 95);
  EXPECT_FLOAT_EQ(damage.health, 35);
}

TEST_F(CarDamageTest, AVehicleGunHitReachesBothOncePerShot) {
  receiver.health = 100;
  engine::SceneObject& gunObject = world.create("Gun");
  gunObject.setPosition(vec3(0, 0, 0));
  auto& gun = gunObject.add<kits::VehicleGun>();
  gun.damage = 7;
  frames(1);
  // fire() returns the object it hit, which shows that the shot reached this car before the health
  // is compared.
  EXPECT_EQ(gun.fire(), &carObject);
  EXPECT_EQ(receiver.health, 93);
  EXPECT_FLOAT_EQ(damage.health, 33);
}

TEST_F(CarDamageTest, ATrafficCarDrivingInEndsItsDamageOneSecondLater) {
  auto& volume = carObject.add<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = vec3(4);
  // Watches the component and not the car, because only the component is to go.
  engine::Ref<CarDamage> behaviour(&damage);
  engine::SceneObject& other = body("OtherTraffic", kAway, "TrafficCar");
  // Made away from the car and then moved in, so that the volume sees it enter.
  other.setPosition(vec3(0, 0, 10));
  frames(1);
  seconds(0.9);
  EXPECT_TRUE(behaviour);
  seconds(0.2);
  EXPECT_FALSE(behaviour);
  EXPECT_TRUE(carObject.activeSelf()) << "the car itself stays";
}

class EnemyBulletTest : public FreeRoamScene {
 protected:
  // A bullet that flies along +z without gravity. As a trigger it reports the volumes it meets and
  // is not stopped by them.
  engine::SceneObject& bullet(vec3 at) {
    engine::SceneObject& b = world.create("Bullet");
    b.setPosition(at);
    auto& rb = b.add<engine::Rigidbody>();
    rb.useGravity = false;
    auto& sphere = b.add<engine::SphereCollider>();
    sphere.radius = 0.2f;
    sphere.isTrigger = true;
    auto& mover = b.add<vont::EnemyBulletMover>();
    mover.Lifetime = 3;
    mover.damage = 10;
    return b;
  }
};

struct BulletCase {
  const char* tag;
  float healthAfter;
};

void PrintTo(const BulletCase& c, std::ostream* os) { *os << "into " << c.tag; }

class EnemyBulletTable : public EnemyBulletTest, public ::testing::WithParamInterface<BulletCase> {};

// The volume is 20 m ahead and the wait is 1 s, short of the bullet's lifetime of 3 s, so it must
// have ended in the volume. The untagged volume ends it too, but costs no health.
TEST_P(EnemyBulletTable, EndsInAnyVolumeAndHurtsOnlyThePlayer) {
  manager.playerHealth = manager.maxHealth = 100;
  zone("Volume", vec3(0, 0, 20), vec3(2, 2, 2), GetParam().tag);
  engine::Ref<engine::SceneObject> alive(&bullet(vec3(0)));
  seconds(1);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(manager.playerHealth, GetParam().healthAfter);
}

INSTANTIATE_TEST_SUITE_P(Tags, EnemyBulletTable,
                         ::testing::Values(BulletCase{"Player", 90}, BulletCase{"CharPlayer", 90},
                                           BulletCase{"Untagged", 100}),
                         [](const ::testing::TestParamInfo<BulletCase>& p) { return std::string(p.param.tag); });

// Both volumes fill the same space, so the bullet meets them in one step. Counting both would
// leave 80.
TEST_F(EnemyBulletTest, TwoVolumesOfThePlayerInOneStepHurtOnce) {
  manager.playerHealth = manager.maxHealth = 100;
  zone("Body", vec3(0, 0, 20), vec3(2, 2, 2), "Player");
  zone("Cabin", vec3(0, 0, 20), vec3(2, 2, 2), "Player");
  bullet(vec3(0));
  seconds(1);
  EXPECT_FLOAT_EQ(manager.playerHealth, 90);
}

TEST_F(EnemyBulletTest, MissingEverythingItIsGoneAfterItsLifetime) {
  engine::Ref<engine::SceneObject> alive(&bullet(vec3(0)));
  // The two waits lie on either side of the 3 s lifetime: still there at 2.9 s, gone by 3.1 s.
  seconds(2.9);
  EXPECT_TRUE(alive);
  seconds(0.2);
  EXPECT_FALSE(alive);
}

// Free-roam soldiers carry the tag cars ram ("Enemy"); the robot's shots and
// the guns hurt them as well.
TEST_F(FreeRoamScene, ASoldierTaggedEnemyIsHurtByShotsAndGuns) {
  engine::SceneObject& soldierObject = world.create("Soldier");
  soldierObject.tag = "Enemy";
  soldierObject.setPosition(vec3(0, 0, 10));
  soldierObject.add<engine::CapsuleCollider>();
  auto& soldier = soldierObject.add<vont::Vont_EnemyFireGrounded>();
  soldier.enemyHealth = 100;
  // The robot's shots reach a soldier through this call and the list of enemy kinds, the gun by
  // its own fire(). Both take from the same health: 100 - 10 = 90, then 90 - 15 = 75.
  EXPECT_EQ(combat::hitEnemy(vont::vontEnemyKinds(), soldierObject, 10), combat::EnemyHit::hurt);
  EXPECT_FLOAT_EQ(soldier.enemyHealth, 90);
  auto& gun = world.create("Gun").add<kits::VehicleGun>();
  gun.damage = 15;
  frames(1);
  EXPECT_EQ(gun.fire(), &soldierObject);
  EXPECT_FLOAT_EQ(soldier.enemyHealth, 75);
}

}  // namespace
}  // namespace vont_test
