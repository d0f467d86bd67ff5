// The walking robot enemies on a real navigation mesh: the patrol, the chase
// and shooting bands around the stopping distance, the reload cycle, detection,
// death and removal before the objective's test, the robot's bullet, and the
// level's end.

#include <cmath>
#include <set>

#include "engine/core/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "game/kelda/combat/kelda_enemy_bullet_mover.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/combat/kelda_enemy_robot_mover.hpp"
#include "game/kelda/combat/kelda_enemy_robot_shooter.hpp"
#include "game/kelda/combat/kelda_missile_mover.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "tests/game/kelda/combat_scene.hpp"

namespace kelda_test {
namespace {

using kelda::Kelda_EnemyFireGroundedRobot;
using kelda::Kelda_EnemyRobotMover;
using kelda::Kelda_EnemyRobotShooter;

// Every test gets a floor, an empty patrol and a fixed random seed, so that the random picks
// repeat from run to run.
class RobotTest : public KeldaScene {
 protected:
  RobotTest() {
    floor();
    manager().enemyWayPoints = &patrol;
    engine::Random::global().seed(7);
  }

  // A patrol point at `at` under the manager's enemyWayPoints.
  SceneObject& point(vec3 at) {
    SceneObject& p = world.create("Point", &patrol);
    p.setPosition(at);
    return p;
  }

  // A walking robot at `at`: animation, agent, idle routine, health, mind.
  Kelda_EnemyRobotShooter& robot(vec3 at, bool walker = true) {
    SceneObject& r = world.create("Robot");
    r.tag = "Enemy";
    r.setPosition(at);
    r.add<engine::Animator>().controller =
        controller({"StartWalk", "Shoot", "Reload", "Electricuted"}, {"Move", "Idle"}, {"Dead"});
    auto& body = r.add<engine::Rigidbody>();
    // Kinematic while alive, so the agent moves the robot rather than the physics; death switches
    // this off.
    body.isKinematic = true;
    body.useGravity = false;
    auto& detection = r.add<engine::SphereCollider>();
    detection.radius = 20;
    detection.isTrigger = true;
    r.add<engine::BoxCollider>().size = vec3(1, 2, 1);
    auto& agent = r.add<engine::NavMeshAgent>();
    agent.stoppingDistance = 10;
    r.add<Kelda_EnemyRobotMover>().maxIdleAnim = 3;
    r.add<Kelda_EnemyFireGroundedRobot>().enemyHealth = 30;
    auto& mind = r.add<Kelda_EnemyRobotShooter>();
    mind.isWalker = walker;
    mind.isOnGround = true;
    // A shot comes every two rates, so 0.5 means one a second.
    mind.bulletRate = 0.5f;
    mind.bulletParticle = makeTemplate("Bullet");
    mind.bulletSpawnPoint = &world.create("Muzzle", &r);
    // One unit ahead puts the muzzle clear of the robot's own box, which reaches 0.5 forward.
    mind.bulletSpawnPoint->setLocalPosition(vec3(0, 1.5f, 1));
    return mind;
  }

  static engine::Animator& anim(Kelda_EnemyRobotShooter& r) { return *r.object().get<engine::Animator>(); }

  // Member initialisers run before the constructor's body, so the patrol exists when the
  // constructor hands its address to the manager.
  SceneObject& patrol = world.create("EnemyWayPoints");
};

TEST_F(RobotTest, APatrolThatReachesItsPointNeverPicksThatPointAgain) {
  for (vec3 at : {vec3(5, 0, 0), vec3(-5, 0, 0), vec3(0, 0, 5)}) point(at);
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  frames(2);
  ASSERT_EQ(r.wayPoint.wP.size(), 3u);
  ASSERT_TRUE(r.agent->isOnNavMesh());
  std::set<int> visited;
  for (int beat = 0; beat < 60; ++beat) {
    const int before = r.random;
    r.WalkingWayPoints();  // every point is within 25 units: each beat picks anew
    // A robot that picked its present point again would have nowhere to walk, so every beat must
    // change the index; 60 beats are enough for all three to turn up.
    EXPECT_NE(r.random, before);
    visited.insert(r.random);
  }
  EXPECT_EQ(visited.size(), 3u);
  EXPECT_TRUE(anim(r).getBool("StartWalk"));
  EXPECT_EQ(r.agent->speed, 4);
  EXPECT_EQ(r.agent->acceleration, 8);
}

// With one point there is no other index to pick, so a search for a different one would never end.
// The robot starts 6 units away, inside its stopping distance of 10, hence the bound of 11 on
// where it stays.
TEST_F(RobotTest, ASinglePatrolPointKeepsTheRobotThereInsteadOfHangingTheGame) {
  SceneObject& only = point(vec3(6, 0, 0));
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  seconds(8);  // many beats within 25 units of the only point
  EXPECT_EQ(r.random, 0);
  EXPECT_LT(glm::length(r.object().position() - only.position()), 11.0f);
  EXPECT_NEAR(glm::length(r.agent->destination() - only.position()), 0, 1e-3f);
}

TEST_F(RobotTest, AFarPatrolPointIsWalkedTo) {
  SceneObject& far = point(vec3(60, 0, 0));
  point(vec3(-60, 0, 0));
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  // The point is 60 units off, beyond the 25 at which a new one is picked, so the beats up to here
  // keep index 0.
  seconds(2.6);
  EXPECT_EQ(r.random, 0);
  EXPECT_NEAR(glm::length(r.agent->destination() - far.position()), 0, 1e-3f);
  seconds(3);
  EXPECT_GT(r.object().position().x, 5);
}

struct BandCase {
  float distance;
  bool wasShooting;  // the state before the beat
  bool shoots;       // the state after it
};

// The two bands do not meet: 14 shoots and 16 chases, while at 14.8 the robot keeps doing what it
// did. The gap stops it from flickering between the two states when the target hovers near the
// edge.
TEST_F(RobotTest, WithStoppingDistance10TheRobotChasesAt16ShootsAt14AndHoldsAt14Point8) {
  const BandCase cases[] = {{16, true, false}, {14, false, true}, {14.8f, false, false}, {14.8f, true, true}};
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 100));
  frames(2);
  r.playerTarget = &player;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.wasShooting ? " after shooting" : " after chasing"));
    // 12 lies well inside the shooting band and 30 well outside it, so this first beat sets the
    // wanted state whatever the last case left.
    player.setPosition(vec3(0, 0, c.wasShooting ? 12.0f : 30.0f));
    r.AttackPlayer();
    ASSERT_EQ(anim(r).getBool("Shoot"), c.wasShooting);
    player.setPosition(vec3(0, 0, c.distance));
    r.AttackPlayer();
    EXPECT_EQ(anim(r).getBool("Shoot"), c.shoots);
    EXPECT_EQ(anim(r).getBool("StartWalk"), !c.shoots);
    EXPECT_EQ(anim(r).getFloat("Move"), c.shoots ? 0 : 1);
    EXPECT_EQ(r.agent->isStopped(), c.shoots);
    EXPECT_EQ(r.agent->speed, c.shoots ? 15 : 15);  // set by the chase before either band
    EXPECT_EQ(r.agent->acceleration, c.shoots ? 50 : 8);
    EXPECT_EQ(r.sphereColl->enabled(), !c.shoots);
  }
}

struct HoldCase {
  const char* name;
  bool gameOver, paused, electrocuted, reloading;
  bool shootOffAfter;  // "Shoot" is switched off rather than left on
};

// Game over and electrocution leave "Shoot" untouched; a pause or a reload switches it off. The
// target at 30 units would be chased, so "StartWalk" staying false shows that no case gets as far
// as moving.
TEST_F(RobotTest, AnAttackDoesNothingAtTheEndOrWhileElectrocutedAndStopsShootingWhilePausedOrReloading) {
  const HoldCase cases[] = {{"game over", true, false, false, false, false},
                            {"electrocuted", false, false, true, false, false},
                            {"paused", false, true, false, false, true},
                            {"reloading", false, false, false, true, true}};
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 30));  // would be chased
  frames(2);
  r.playerTarget = &player;
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case clears the flags of the one before and turns "Shoot" on first, as a switch-off can
    // be seen only from on.
    manager().gameOver = false;
    manager().gamePaused = false;
    anim(r).setBool("Electricuted", false);
    anim(r).setBool("Reload", false);
    anim(r).setBool("StartWalk", false);
    anim(r).setBool("Shoot", true);
    manager().gameOver = c.gameOver;
    manager().gamePaused = c.paused;
    anim(r).setBool("Electricuted", c.electrocuted);
    anim(r).setBool("Reload", c.reloading);
    r.AttackPlayer();
    EXPECT_EQ(anim(r).getBool("Shoot"), !c.shootOffAfter);
    EXPECT_FALSE(anim(r).getBool("StartWalk")) << "no chase";
  }
}

TEST_F(RobotTest, AStandingRobotTurnsItsBodyAndItsSpineToTheTargetExceptAtStoppingDistance20) {
  for (float stopping : {10.0f, 20.0f}) {
    SCOPED_TRACE(stopping);
    Kelda_EnemyRobotShooter& r = robot(vec3(0), false);
    r.object().get<engine::NavMeshAgent>()->stoppingDistance = stopping;
    r.spine = &world.create("Spine", &r.object());
    r.spine->setLocalPosition(vec3(0, 1, 0));
    // The spine sits at height 1, so the target is 10 across and 10 up from it: a 45 degree climb,
    // straight along x, which is a heading of 90.
    SceneObject& player = playerAt(vec3(10, 11, 0));
    frames(2);
    r.playerTarget = &player;
    frames(2);
    EXPECT_NEAR(r.object().eulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(r.object().eulerAngles().x, 0, 0.5f) << "about the vertical axis only";
    // forward().y is the sine of the upward angle and a positive pitch looks down, so looking up
    // at the target gives -45.
    const float spinePitch = glm::degrees(std::asin(-r.spine->forward().y));
    EXPECT_NEAR(spinePitch, stopping == 20 ? 0.0f : -45.0f, 1.0f);
    // The next round puts its robot and player in the same places, so these must be gone at once
    // rather than at the end of a frame.
    world.destroyImmediate(r.object());
    world.destroyImmediate(player);
  }
}

TEST_F(RobotTest, ATargetOnARoofIsShotFromWhereTheRobotStands) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  // 120 units along and 60 up is far past the chasing distance of 16, so distance alone would send
  // the robot walking; with the target this high it stands and shoots.
  SceneObject& player = playerAt(vec3(0, 60, 120));
  frames(2);
  r.playerTarget = &player;
  const vec3 stood = r.object().position();
  r.AttackPlayer();
  EXPECT_TRUE(anim(r).getBool("Shoot"));
  EXPECT_TRUE(r.agent->isStopped());
  EXPECT_EQ(r.agent->acceleration, 100);
  seconds(2);
  EXPECT_LT(glm::length(r.object().position() - stood), 0.05f);
  EXPECT_FALSE(named("Bullet").empty());
}

TEST_F(RobotTest, ShotsComeEveryTwoBulletRatesTowardTheTarget) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 12));
  frames(2);
  r.playerTarget = &player;
  r.AttackPlayer();
  // This lets the first shot out before counting. With shots 1 s apart, the four that follow fall
  // at about 1, 2, 3 and 4 s, inside the window from 0.1 to 4.1 s.
  seconds(0.1);
  const size_t first = named("Bullet").size();
  seconds(4);  // 2 x 0.5 s apart: four more
  EXPECT_EQ(named("Bullet").size() - first, 4u);
  const SceneObject* bullet = named("Bullet").back();
  EXPECT_GT(glm::dot(bullet->forward(), glm::normalize(player.position() - bullet->position())), 0.99f);
}

TEST_F(RobotTest, ARobotThatMayNotShootNeverFiresNorReloads) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  r.shooting = false;
  SceneObject& player = playerAt(vec3(0, 0, 12));
  player.tag = "CharPlayer";
  frames(2);
  r.isTarget = true;
  r.playerTarget = &player;
  // Checked on every frame, since a flag raised for a moment would be missed at the end. The 20 s
  // cover the beats at 7, 13 and 19 s after which a shooting robot goes on to reload.
  for (int i = 0; i < 1000; ++i) {  // 20 s
    frames(1);
    ASSERT_FALSE(anim(r).getBool("Shoot"));
    ASSERT_FALSE(anim(r).getBool("Reload"));
  }
  EXPECT_TRUE(named("Bullet").empty());
  EXPECT_FALSE(r.isInvoking("DelayForReload"));
}

TEST_F(RobotTest, AShootingRobotReloadsForThreeSecondsAfterEachSixSecondBeatThenAttacksAgain) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 12));
  frames(1);
  r.isTarget = true;
  r.playerTarget = &player;
  struct Reload {
    // -1 marks a time not seen yet; a reload still under way when the run ends keeps it in off and
    // is left out of the timing checks.
    double on = -1, off = -1;
  };
  std::vector<Reload> reloads;
  bool was = false;
  while (world.time.time < 26) {
    frames(1);
    const bool now = anim(r).getBool("Reload");
    if (now && !was) reloads.push_back({world.time.time});
    if (!now && was) {
      reloads.back().off = world.time.time;
      EXPECT_TRUE(anim(r).getBool("Shoot")) << "attacks again at " << world.time.time;
    }
    if (now) {
      EXPECT_FALSE(anim(r).getBool("Shoot"));
    }
    was = now;
  }
  ASSERT_GE(reloads.size(), 3u);
  for (size_t i = 0; i < reloads.size() && reloads[i].off > 0; ++i) {
    // The beats come at 7, 13 and 19 s and the reload begins 1 to 4 s later, so the first starts
    // between 8 and 11 s. The 0.03 allows for the 0.02 s frame.
    const double beat = 7 + 6.0 * static_cast<double>(i);
    EXPECT_GE(reloads[i].on, beat + 1 - 0.03) << i;
    EXPECT_LE(reloads[i].on, beat + 4 + 0.03) << i;
    EXPECT_NEAR(reloads[i].off - reloads[i].on, 3, 0.03) << i;
  }
}

TEST_F(RobotTest, ThePlayersRobotWalkingInBecomesTheTargetAndLaterItsCurrentForm) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  frames(1);
  SceneObject& robotForm = playerAt(vec3(0, 0, 13));  // within shooting distance: no chase
  robotForm.add<kelda::Kelda_PlayerController>();
  frames(2);
  EXPECT_TRUE(r.isTarget);
  EXPECT_EQ(r.playerTarget.get(), &robotForm);
  EXPECT_FALSE(r.sphereColl->enabled());

  // The player has become a car: 3 s later the robot aims at the car's child 0,
  // and at a form without children at the form itself.
  SceneObject& car = world.create("Car");
  SceneObject& aimPoint = world.create("AimPoint", &car);
  // Changing activePlayer alone is enough: the robot takes up the new form within about 3 s, with
  // no new trigger contact, its detection sphere being off by now.
  manager().activePlayer = &car;
  seconds(3.1);
  EXPECT_EQ(r.playerTarget.get(), &aimPoint);
  SceneObject& bare = world.create("Bare");
  manager().activePlayer = &bare;
  seconds(3);
  EXPECT_EQ(r.playerTarget.get(), &bare);
}

TEST_F(RobotTest, AMissileKillRemovesTheRobotAt2Point5SecondsAndTheObjectiveIsTestedAt3) {
  kelda::Kelda_GameManager& m = manager();
  SceneObject& first = world.create("Objective0");
  SceneObject& second = world.create("Objective1");
  second.setActive(false);
  m.objectives = {&first, &second};
  m.objLength = 2;
  m.activeObjective = &first;
  Kelda_EnemyRobotShooter& r = robot(vec3(0, 0, 10));  // ahead of the missile
  // As a child of the objective the robot keeps it from counting as done until it is removed.
  r.object().setParent(&first);
  r.object().get<Kelda_EnemyFireGroundedRobot>()->enemyHealth = 10;
  frames(2);

  SceneObject& missile = world.create("Missile");
  missile.setPosition(vec3(0, 0.5f, 0));  // clear of the floor
  auto& body = missile.add<engine::Rigidbody>();
  body.useGravity = false;
  body.continuousCollision = true;
  missile.add<engine::SphereCollider>().radius = 0.2f;
  missile.add<kelda::Kelda_MissileMover>().Lifetime = 5;
  auto* health = r.object().get<Kelda_EnemyFireGroundedRobot>();
  for (int i = 0; i < 20 && !health->dead; ++i) frames(1);
  ASSERT_TRUE(health->dead);
  EXPECT_FALSE(r.agent->enabled());
  EXPECT_FALSE(r.object().get<Kelda_EnemyRobotMover>()->enabled());
  EXPECT_FALSE(r.object().get<engine::Rigidbody>()->isKinematic);
  const double died = world.time.time;

  // Times are counted from the death, and the steps bracket the two events: still there at 2.45 s
  // and gone at 2.55, objective open then and done by 3.05. Removal has to come first, because the
  // objective's test looks at the children left.
  seconds(died + 2.45 - world.time.time);
  EXPECT_EQ(first.childCount(), 1u);
  seconds(0.1);  // 2.55 s after
  EXPECT_EQ(first.childCount(), 0u);
  EXPECT_EQ(m.objCount, 0);
  seconds(died + 3.05 - world.time.time);
  EXPECT_EQ(m.objCount, 1);
  EXPECT_TRUE(second.activeSelf());
}

TEST_F(RobotTest, ADeadRobotTakesNoMoreHitsAndFiresNoMore) {
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 12));
  frames(2);
  r.playerTarget = &player;
  r.AttackPlayer();
  auto* health = r.object().get<Kelda_EnemyFireGroundedRobot>();
  // 30 - 40 = -10. A second hit that counted would leave -50.
  health->ReduceEnemyHealth(40);
  health->ReduceEnemyHealth(40);
  EXPECT_EQ(health->enemyHealth, -10);
  EXPECT_FALSE(anim(r).getBool("Shoot"));
  const size_t shots = named("Bullet").size();
  r.EnemyShoot();
  EXPECT_EQ(named("Bullet").size(), shots);
}

TEST_F(RobotTest, TheLevelsEndStopsTheBeatForGood) {
  point(vec3(60, 0, 0));
  point(vec3(-60, 0, 0));
  Kelda_EnemyRobotShooter& r = robot(vec3(0));
  SceneObject& player = playerAt(vec3(0, 0, 12));
  frames(2);
  r.isTarget = true;
  r.playerTarget = &player;
  seconds(3);
  ASSERT_TRUE(anim(r).getBool("Shoot"));
  manager().gameOver = true;
  seconds(0.6);
  EXPECT_FALSE(anim(r).getBool("Shoot"));
  const size_t shots = named("Bullet").size();
  const vec3 stood = r.object().position();
  player.setPosition(vec3(0, 0, 40));  // would be chased
  // Ten seconds hold at least one whole six-second beat, time enough for a beat that was still
  // running to chase, shoot or reload.
  seconds(10);
  EXPECT_EQ(named("Bullet").size(), shots);
  EXPECT_FALSE(anim(r).getBool("Shoot"));
  EXPECT_FALSE(anim(r).getBool("Reload"));
  EXPECT_LT(glm::length(r.object().position() - stood), 0.05f);
}

TEST_F(RobotTest, TheIdleBlendStopsOnTheWholeNumberGoingUpAndOneStepBelowItGoingDown) {
  Kelda_EnemyRobotShooter& up = robot(vec3(0));
  up.object().get<Kelda_EnemyRobotMover>()->random = 1;
  Kelda_EnemyRobotShooter& down = robot(vec3(20, 0, 0));
  down.object().get<Kelda_EnemyRobotMover>()->random = 1;
  anim(down).setFloat("Idle", 2);
  // The blend moves 0.01 a frame, so 99 frames leave it just short of 1.
  frames(99);
  EXPECT_LT(anim(up).getFloat("Idle"), 1);
  frames(30);  // 0 to 1 takes 100 frames, then the robot idles
  // Sums of 0.01 in floats land a hair off the whole number: within one step.
  EXPECT_NEAR(anim(up).getFloat("Idle"), 1, 0.0101);
  EXPECT_GE(anim(up).getFloat("Idle"), 1);
  // Coming down from 2 it takes a single step, 2 - 0.01 = 1.99, and stops there rather than at 1.
  EXPECT_NEAR(anim(down).getFloat("Idle"), 1.99f, 1e-4);
}

struct BulletCase {
  std::string tag;
  bool trigger;
  float damage;
};

TEST_F(RobotTest, ARobotBulletHurtsTheRobotFormAndTheCarsTriggerButNotTheCarsBody) {
  const BulletCase cases[] = {{"Player", false, 0}, {"Player", true, 10}, {"CharPlayer", false, 10},
                              {"CharPlayer", true, 10}, {"Untagged", true, 0}};
  kelda::Kelda_GameManager& m = manager();
  for (const BulletCase& c : cases) {
    SCOPED_TRACE(c.tag + (c.trigger ? " trigger" : " body"));
    m.playerHealth = 100;
    SceneObject& target = playerAt(vec3(0, 1, 10), c.tag, c.trigger);
    SceneObject& bullet = world.create("RobotBullet");
    bullet.setPosition(vec3(0, 1, 0));
    auto& body = bullet.add<engine::Rigidbody>();
    body.useGravity = false;
    body.continuousCollision = true;
    bullet.add<engine::SphereCollider>().radius = 0.1f;
    auto& mover = bullet.add<kelda::Kelda_EnemyBulletMover>();
    mover.Lifetime = 3;
    mover.Speed = 20;
    // At speed 20 the bullet covers the 10 units in about 0.5 s, so by 1 s it has met the target.
    // With a Lifetime of 3 its absence is due to the hit, whatever the damage was.
    seconds(1);
    EXPECT_EQ(m.playerHealth, 100 - c.damage);
    EXPECT_TRUE(named("RobotBullet").empty());
    world.destroyImmediate(target);
  }
}

}  // namespace
}  // namespace kelda_test
