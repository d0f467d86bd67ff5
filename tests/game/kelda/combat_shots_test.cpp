// Kelda's shots and enemies: the bullet stream and the missile by the struck
// object's tag, enemy vehicles, grounded shooters and helicopters, whose deaths
// advance nothing, and the level's end, after which no enemy fires.

#include <ostream>

#include "engine/fx/particle_effect.hpp"
#include "game/kelda/combat/kelda_bullet_script.hpp"
#include "game/kelda/combat/kelda_enemy_damage.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/combat/kelda_enemy_heli_shooter.hpp"
#include "game/kelda/combat/kelda_enemy_missile_mover.hpp"
#include "game/kelda/combat/kelda_missile_mover.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/kelda/combat_scene.hpp"

namespace kelda_test {
namespace {

// The manager is given two objectives with the first one active. The tests read progress from
// objCount and from which of the two objects is active.
class KeldaCombatTest : public KeldaScene {
 protected:
  // The body runs after objective and next, declared at the end of the class, have been created,
  // so their addresses can be handed to the manager. next starts inactive so that its activation
  // proves the level moved on.
  KeldaCombatTest() {
    kelda::Kelda_GameManager& m = manager();
    m.objectives = {&objective, &next};
    m.objLength = 2;
    m.activeObjective = &objective;
    next.setActive(false);
  }

  // A target 10 m ahead of the origin with the given tag.
  SceneObject& target(const char* tag) {
    // The box is 4 m wide and high and its near face lies at z = 9.5, so a shot along +z from the
    // origin meets it squarely.
    SceneObject& t = world.create("Target");
    t.tag = tag;
    t.setPosition(vec3(0, 0, 10));
    t.add<engine::BoxCollider>().size = vec3(4, 4, 1);
    return t;
  }
  // A missile at the origin flying toward +z.
  kelda::Kelda_MissileMover& missile() {
    SceneObject& s = world.create("Missile");
    auto& body = s.add<engine::Rigidbody>();
    // Without gravity the missile flies level along +z. Continuous collision keeps a fast body
    // from passing through the 1 m thick target between two physics steps.
    body.useGravity = false;
    body.continuousCollision = true;
    s.add<engine::SphereCollider>().radius = 0.2f;
    auto& m = s.add<kelda::Kelda_MissileMover>();
    // Five seconds is ten times what the missile test waits, so a missile that has gone by then
    // went because of its hit and not its age.
    m.Lifetime = 5;
    m.damage = 10;
    m.collisionEffect = makeTemplate("Explosion");
    return m;
  }

  SceneObject& objective = world.create("Objective0");
  SceneObject& next = world.create("Objective1");
};

struct MissileCase {
  const char* tag;
  bool targetRemains;
  bool explodes;
  int objCount;
};

TEST_F(KeldaCombatTest, AMissileHurtsEnemiesKnocksDummiesAwayAndCompletesShootTargetsWithoutAnExplosion) {
  const MissileCase cases[] = {
      {"EnemyCar", true, true, 0},      {"Enemy", true, true, 0},         {"EnemyTank", true, true, 0},
      {"DummyDestroy", false, true, 0}, {"ShootTarget", false, false, 1}, {"Untagged", true, true, 0},
  };
  for (const MissileCase& c : cases) {
    SCOPED_TRACE(c.tag);
    // One manager serves the whole loop, so the count and the flag are put back before the next
    // shot.
    manager().objCount = 0;
    manager().updateOnce = true;
    SceneObject& t = target(c.tag);
    // The target carries the three health components whatever its tag. The checks below therefore
    // show that the tag alone picks which one loses 10.
    auto& car = t.add<kelda::Kelda_EnemyDamage>();
    car.enemyHealth = 100;
    auto& robot = t.add<kelda::Kelda_EnemyFireGroundedRobot>();
    robot.enemyHealth = 100;
    auto& heli = t.add<kelda::Kelda_EnemyHeliShooter>();
    heli.heliHealth = 100;
    missile();
    seconds(0.5);
    EXPECT_TRUE(named("Missile").empty());
    EXPECT_EQ(!named("Target").empty(), c.targetRemains);
    EXPECT_EQ(!named("Explosion").empty(), c.explodes);
    EXPECT_EQ(manager().objCount, c.objCount);
    // If the target was destroyed, t, car, robot and heli refer to objects that no longer exist,
    // so they may be touched in this branch only.
    if (c.targetRemains) {
      const std::string tag = c.tag;
      EXPECT_EQ(car.enemyHealth, tag == "EnemyCar" ? 90 : 100);
      EXPECT_EQ(robot.enemyHealth, tag == "Enemy" ? 90 : 100);
      EXPECT_EQ(heli.heliHealth, tag == "EnemyTank" ? 90 : 100);
      // A target left standing would be in the way of the next missile.
      world.destroyImmediate(t);
    }
    // Explosions are found by name, so leftovers would count for the next case.
    for (SceneObject* e : named("Explosion")) world.destroyImmediate(*e);
  }
}

TEST_F(KeldaCombatTest, TheBulletStreamCompletesAShootTargetAndHurtsARobot) {
  SceneObject& gunObject = world.create("Gun");
  auto& gun = gunObject.add<engine::ParticleEffect>();
  // At 100 m/s the particles cover the 10 m in about 0.1 s, well within the 0.3 s waited. Emission
  // is off so that emit() is the one source of particles.
  gun.speed = 100;
  gun.emissionEnabled = false;
  gun.collision = true;
  gun.lifetime = 2;
  auto& stream = gunObject.add<kelda::Kelda_BulletScript>();
  stream.damage = 5;

  SceneObject& robot = target("Enemy");
  auto& health = robot.add<kelda::Kelda_EnemyFireGroundedRobot>();
  health.enemyHealth = 100;
  // One frame lets the new components start before particles are in flight.
  world.frame(kDt);
  gun.emit(12);  // many particles, one notification: hurt once
  seconds(0.3);
  // 100 less a single 5. Counting the 12 particles separately would have left 40.
  EXPECT_EQ(health.enemyHealth, 95);
  // The shoot target is placed at the same spot, so the robot has to go first.
  world.destroyImmediate(robot);

  target("ShootTarget");
  world.frame(kDt);
  gun.emit(3);
  seconds(0.3);
  EXPECT_TRUE(named("Target").empty());
  EXPECT_EQ(manager().objCount, 1);
  // Completing the shoot target also opens the second objective, which the fixture left inactive.
  EXPECT_TRUE(next.activeSelf());
}

TEST_F(KeldaCombatTest, AnEnemyCarGoesHalfASecondAfterItsDeathAndExplodesAgainWhenHitMeanwhile) {
  SceneObject& car = target("EnemyCar");
  auto& health = car.add<kelda::Kelda_EnemyDamage>();
  health.enemyHealth = 20;
  health.useBlastOnDeath = true;
  health.blast = makeTemplate("Blast");
  // A hit of 25 on 20 health ends at 0, not at -5.
  health.ReduceEnemyHealth(25);
  EXPECT_EQ(health.enemyHealth, 0);
  seconds(0.2);
  health.ReduceEnemyHealth(5);
  EXPECT_EQ(named("Blast").size(), 2u);
  // This is 0.55 s after the death but 0.35 s after the second hit, so the later hit adds a blast
  // without restarting the half second.
  seconds(0.35);
  EXPECT_TRUE(named("Target").empty());
  EXPECT_FALSE(manager().isInvoking("UpdateSubObjective"));
}

TEST_F(KeldaCombatTest, AGroundedShootersDeathHidesItsMarkerAndAdvancesNothing) {
  SceneObject& post = target("Enemy");
  // The shooter starts as a child of the objective so that its death can be seen to detach it.
  post.setParent(&objective);
  auto& marker = post.add<kits::MinimapMarker>();
  auto& shooter = post.add<kelda::Kelda_EnemyFireGrounded>();
  shooter.enemyHealth = 10;
  frames(1);
  shooter.ReduceEnemyHealth(10);
  EXPECT_TRUE(shooter.dead);
  EXPECT_FALSE(marker.shown());
  EXPECT_EQ(post.parent(), nullptr);
  // Four seconds leave time for a delayed advance to show itself before the count is read.
  seconds(4);
  EXPECT_EQ(manager().objCount, 0);
  EXPECT_TRUE(objective.activeSelf());
}

TEST_F(KeldaCombatTest, AHelicoptersDeathAdvancesNothing) {
  SceneObject& heliObject = target("EnemyTank");
  auto& heli = heliObject.add<kelda::Kelda_EnemyHeliShooter>();
  // The health is left at its default, which a hit of 50 uses up.
  heli.ReduceEnemyHeliHealth(50);
  EXPECT_TRUE(heli.dead);
  seconds(4);
  EXPECT_EQ(manager().objCount, 0);
}

// The level's end: a helicopter or a grounded shooter that went on firing after
// the win could still lose the level.
class LevelEndTest : public KeldaCombatTest {
 protected:
  // The base constructor has already made the manager. The player stands behind the helicopter at
  // z = -100, and the wall gives the forward ray something to strike.
  LevelEndTest() {
    manager().activePlayer = &player;
    wall.setPosition(vec3(0, 0, 60));
    wall.add<engine::BoxCollider>().size = vec3(20, 20, 1);
  }
  SceneObject& player = playerAt(vec3(0, 0, -100));
  SceneObject& wall = world.create("Wall");
};

TEST_F(LevelEndTest, AHelicopterLaunchesNothingOnceTheLevelIsOverNotEvenARocketAlreadySighted) {
  SceneObject& heliObject = world.create("Heli");
  heliObject.tag = "EnemyTank";
  world.create("Turret", &heliObject);
  SceneObject& launch = world.create("Launch", &heliObject);
  launch.setLocalPosition(vec3(0, 0, 2));
  auto& heli = heliObject.add<kelda::Kelda_EnemyHeliShooter>();
  heli.rocket = makeTemplate("Rocket");
  heli.WeaponsPivot = {&launch};
  heli.RocketReloadTime = 2;
  // The player is 100 m away, within this limit whether it is compared with the distance or with
  // its square (10000).
  heli.maxRange = 40000;

  // Fighting: the ray strikes the wall 58 m ahead, a rocket follows about 1 s later.
  seconds(1.5);
  ASSERT_EQ(named("Rocket").size(), 1u);
  // The first rocket is removed so that the last check sees later launches alone.
  world.destroyImmediate(*named("Rocket").front());

  // The next sighting is made, and the level ends before its rocket leaves.
  seconds(0.6);
  // This proves that a launch is pending. Without it the test would also pass if the helicopter
  // had sighted nothing.
  ASSERT_TRUE(heli._curRocketReload > 0);
  manager().gameOver = true;
  // Six seconds are three reload times of 2 s, enough for the pending rocket and for further
  // sightings.
  seconds(6);
  EXPECT_TRUE(named("Rocket").empty());
}

TEST_F(LevelEndTest, AGroundedShooterStopsFiringOnceTheLevelIsOver) {
  SceneObject& post = world.create("Post");
  post.setPosition(vec3(0, 0, -90));
  auto& shooter = post.add<kelda::Kelda_EnemyFireGrounded>();
  shooter.bullet = makeTemplate("Bullet");
  shooter.bulletSpawnLocation = &post;
  shooter.fireRate = 0.25f;
  shooter.maxRange = 2500;
  seconds(1.2);
  // The shooter has to be seen firing first, or an unchanged count afterwards would mean nothing.
  ASSERT_FALSE(named("Bullet").empty());
  const size_t shots = named("Bullet").size();
  manager().gameOver = true;
  seconds(2);
  EXPECT_EQ(named("Bullet").size(), shots);
  EXPECT_FALSE(shooter.startFire);
}

struct RocketCase {
  const char* tag;
  float damage;
};

TEST_F(KeldaCombatTest, AnEnemyRocketHurtsEitherPlayerFormOnce) {
  for (const RocketCase& c : {RocketCase{"Player", 10}, RocketCase{"CharPlayer", 10}, RocketCase{"Untagged", 0}}) {
    SCOPED_TRACE(c.tag);
    manager().playerHealth = 100;
    SceneObject& t = target(c.tag);
    SceneObject& rocket = world.create("EnemyRocket");
    auto& body = rocket.add<engine::Rigidbody>();
    body.useGravity = false;
    body.continuousCollision = true;
    rocket.add<engine::SphereCollider>().radius = 0.2f;
    rocket.add<kelda::Kelda_EnemyMissileMover>().Lifetime = 5;
    seconds(0.5);
    // One hit takes 100 to 90; a second contact of the same rocket would leave 80. The untagged
    // target costs the player nothing.
    EXPECT_EQ(manager().playerHealth, 100 - c.damage);
    EXPECT_TRUE(named("EnemyRocket").empty());
    // The three cases share one spot, so the old target must be gone before the next rocket flies.
    world.destroyImmediate(t);
  }
}

}  // namespace
}  // namespace kelda_test
