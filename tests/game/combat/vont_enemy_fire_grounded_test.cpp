// Vont's grounded shooter: range by squared distance, the firing and sound beats,
// game over, a single death and what its kill is worth.

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/slider.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/combat/combat_fixture.hpp"

namespace combat_test {
namespace {

using vont::Vont_EnemyFireGrounded;

// Puts a grounded shooter under an objective, with a muzzle and a canvas as children, and drives
// it by moving the player and stepping the world. The player starts 200 units away, outside the
// 50-unit range, so a test decides when shooting begins by bringing the player closer. Shots are
// observed through the bullets that appear or through the shooter's next-fire times, and death
// through its colliders, parent, marker, blast and removal. A second fixture repeats the targeting
// and the kill with the free-roam manager in place of the mission manager.
class GroundedShooterTest : public CombatTest {
 protected:
  GroundedShooterTest() {
    manager().activePlayer = &player;
    shooterObject.tag = "EnemyTerrorist";
    shooterObject.add<engine::CapsuleCollider>();
    muzzle.setLocalPosition({0, 1, 1});
    shooter.bullet = makeTemplate("EnemyBullet");
    shooter.bulletSpawnLocation = &muzzle;
    shooter.blast = makeTemplate("Blast");
    shooter.maxRange = 2500;  // 50 units
    shooter.fireRate = 0.5f;
    shooter.fireRateSound = 0.5f;
    shooter.enemyHealth = 20;
    shooter.mainCanvas = &canvas;
  }

  // Frame times at which a new bullet appeared, over `span` seconds.
  std::vector<double> shotTimes(double span) {
    std::vector<double> times;
    // Bullets that already exist are left out, so only shots fired during the span are recorded.
    size_t seen = named("EnemyBullet").size();
    for (double t = 0; t < span; t += kDt) {
      world.frame(kDt);
      size_t now = named("EnemyBullet").size();
      if (now > seen) times.push_back(world.time.time);
      // Following the count down as well as up keeps a later shot visible after older bullets have
      // gone.
      seen = now;
    }
    return times;
  }

  engine::SceneObject& player = playerAt({0, 0, 200});
  engine::SceneObject& objective = world.create("Objective");
  // Being a child of the objective matters to the death test, which checks that the shooter
  // detaches and leaves the objective with no children.
  engine::SceneObject& shooterObject = world.create("Shooter", &objective);
  engine::SceneObject& muzzle = world.create("Muzzle", &shooterObject);
  engine::SceneObject& canvas = world.create("Canvas", &shooterObject);
  Vont_EnemyFireGrounded& shooter = shooterObject.add<Vont_EnemyFireGrounded>();
};

struct RangeCase {
  float distance;
  bool fires;
};

TEST_F(GroundedShooterTest, FiresOnlyWithinTheSquaredRange) {
  // Squared distances against 2500: 49 gives 2401 and fires, 51 gives 2601 and does not, and 50
  // gives exactly 2500 and does not, so the limit itself is out of range. Ending with 10 shows
  // that firing resumes after the two cases out of range.
  const RangeCase cases[] = {{49, true}, {51, false}, {50, false}, {10, true}};
  for (const RangeCase& c : cases) {
    player.setPosition({0, 0, c.distance});
    size_t before = named("EnemyBullet").size();
    // Longer than the 1 s between shots (2 x 0.5), so a shooter in range has time for a new bullet
    // even if it has just fired.
    seconds(1.2);
    EXPECT_EQ(named("EnemyBullet").size() > before, c.fires) << c.distance;
    EXPECT_EQ(shooter.isInRange, c.fires) << c.distance;
    EXPECT_EQ(shooter.startFire, c.fires) << c.distance;
  }
}

TEST_F(GroundedShooterTest, ShotsComeEveryTwoFireRatesFromTheFirstInRangeFrame) {
  // Ten idle seconds out of range must not store up shots: the first one comes on entering the
  // range, and the next ones follow at the normal beat.
  seconds(10.0);
  player.setPosition({0, 0, 30});
  std::vector<double> times = shotTimes(2.5);
  ASSERT_EQ(times.size(), 3u);
  // A shot is due once the clock has passed the last one by 2 x fireRate: the
  // first frame past it, here 0.02 s late.
  EXPECT_NEAR(times[0], 10.0, 0.05);
  // The tolerance grows by 0.02 s per shot because each shot is timed from the one before, so the
  // lateness of one frame adds up.
  EXPECT_NEAR(times[1], 11.0, 0.07);
  EXPECT_NEAR(times[2], 12.0, 0.09);
}

TEST_F(GroundedShooterTest, BulletsStartAtTheMuzzleAndTheShooterTurnsOnlyAboutItsUpAxis) {
  // The squared distance is 900 + 400 = 1300, within 2500. The direction to +X needs a yaw of 90
  // degrees, and the height of 20 would show up as pitch if the shooter aimed at the player
  // directly.
  player.setPosition({30, 20, 0});  // up and to the right
  seconds(1.0);
  EXPECT_NEAR(shooterObject.eulerAngles().y, 90, 0.1f);
  EXPECT_NEAR(shooterObject.eulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(shooterObject.eulerAngles().z, 0, 1e-3f);
  auto bullets = named("EnemyBullet");
  ASSERT_FALSE(bullets.empty());
  EXPECT_NEAR(glm::length(bullets.back()->position() - muzzle.position()), 0, 1e-3f);
}

TEST_F(GroundedShooterTest, TheGunSoundKeepsItsOwnBeatWithOrWithoutASoundSource) {
  for (bool withSource : {false, true}) {
    engine::SceneObject& o = world.create("Gunner");
    // The player stands at z 200, so the gunner is 30 units away and in range.
    o.setPosition({0, 0, 170});
    if (withSource) o.add<engine::AudioSource>().playOnAwake = false;
    auto& gunner = o.add<Vont_EnemyFireGrounded>();
    gunner.maxRange = 2500;
    gunner.fireRate = 0.5f;       // a shot every 1 s
    gunner.fireRateSound = 0.25f;  // a sound every 0.5 s
    gunner.gunSound = std::make_shared<engine::SoundClip>();
    // This gunner has no bullet set, so shots and sounds are counted by changes of the next-due
    // times. Over 3 s a 1 s beat gives 3 shots and a 0.5 s beat gives 6 sounds, each beat slipping
    // by about a frame.
    int shots = 0, sounds = 0;
    float lastShot = gunner.nextFireTime, lastSound = gunner.nextFireTimeSound;
    for (int i = 0; i < 150; ++i) {  // 3 s
      world.frame(kDt);
      shots += gunner.nextFireTime != lastShot;
      sounds += gunner.nextFireTimeSound != lastSound;
      lastShot = gunner.nextFireTime;
      lastSound = gunner.nextFireTimeSound;
    }
    EXPECT_EQ(gunner.audioSource != nullptr, withSource);
    EXPECT_EQ(shots, 3) << withSource;
    EXPECT_EQ(sounds, 6) << withSource;
    // The first gunner has to go before the second pass creates its own.
    world.destroyImmediate(o);
  }
}

TEST_F(GroundedShooterTest, GameOverStopsTheShootingAtOnce) {
  player.setPosition({0, 0, 30});
  seconds(1.0);
  ASSERT_TRUE(shooter.startFire);
  manager().gameOver = true;
  size_t before = named("EnemyBullet").size();
  world.frame(kDt);
  EXPECT_FALSE(shooter.startFire);
  EXPECT_TRUE(shooter.triggerAnime);
  // Three shot intervals long, so a shooter that had only paused would have fired again.
  seconds(3.0);
  EXPECT_EQ(named("EnemyBullet").size(), before);
}

TEST_F(GroundedShooterTest, WithoutAnyManagerItDoesNothing) {
  // The fixture's constructor has already created the manager, so it is removed here before the
  // first frame. With no manager to name a player, target stays null and nothing fires even at 30
  // units.
  world.destroyImmediate(manager().object());
  player.setPosition({0, 0, 30});
  seconds(2.0);
  EXPECT_TRUE(named("EnemyBullet").empty());
  EXPECT_EQ(shooter.target, nullptr);
}

TEST_F(GroundedShooterTest, DiesOnceAndIsRemovedAfterItsDelay) {
  auto& slider = canvas.add<engine::Slider>();
  slider.minValue = 0;
  slider.maxValue = 20;
  shooter.healthSlider = &slider;
  shooter.useBlastOnDeath = true;
  shooterObject.add<kits::MinimapMarker>();
  world.frame(kDt);

  // 20 - 25 leaves -5: the health is not clamped, and the next hit takes it to -10 while the
  // slider still shows its minimum of 0.
  shooter.ReduceEnemyHealth(25);
  EXPECT_TRUE(shooter.dead);
  EXPECT_FALSE(canvas.activeSelf());
  // With the collider off the body no longer stops shots during the seconds before it is removed.
  EXPECT_FALSE(shooterObject.get<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(shooterObject.parent(), nullptr);  // no longer counts for its objective
  EXPECT_EQ(objective.childCount(), 0u);
  EXPECT_FALSE(shooterObject.get<kits::MinimapMarker>()->shown());
  EXPECT_EQ(named("Blast").size(), 1u);

  shooter.ReduceEnemyHealth(5);  // a second hit before removal
  EXPECT_FLOAT_EQ(shooter.enemyHealth, -10);
  EXPECT_FLOAT_EQ(slider.value, 0);  // the slider clamps what it shows
  EXPECT_EQ(named("Blast").size(), 1u);

  engine::Ref<engine::SceneObject> gone(&shooterObject);
  // Checks at 2.9 s and 3.1 s after death bracket the removal delay. The second hit must not
  // restart that delay.
  seconds(2.9);
  EXPECT_TRUE(gone);
  EXPECT_TRUE(named("Blast").empty());  // blasts last 2 s
  seconds(0.2);
  EXPECT_FALSE(gone);
}

TEST_F(GroundedShooterTest, ADeadShooterNoLongerTurnsOrFiresButStillStopsItsAnimation) {
  player.setPosition({0, 0, 30});
  seconds(1.0);
  shooter.ReduceEnemyHealth(100);
  size_t before = named("EnemyBullet").size();
  // Facing the new position would need a yaw of 90 degrees. The yaw stays at 0, as it was when the
  // shooter died.
  player.setPosition({30, 0, 0});
  seconds(1.0);
  EXPECT_EQ(named("EnemyBullet").size(), before);
  EXPECT_NEAR(shooterObject.eulerAngles().y, 0, 1e-3f);
  // At 100 units the player is out of range, and startFire clears although the shooter is dead.
  // About 1 s has passed since the death, so the object has not yet been removed.
  player.setPosition({0, 0, 100});
  world.frame(kDt);
  EXPECT_FALSE(shooter.startFire);
}

// The other death test covers the capsule. Here a box is the sole collider, and the fatal hit must
// disable it instead.
TEST_F(GroundedShooterTest, SheddingOnlyABoxColliderWhenItHasNoCapsule) {
  engine::SceneObject& post = world.create("GunPost");
  auto& box = post.add<engine::BoxCollider>();
  auto& gun = post.add<Vont_EnemyFireGrounded>();
  gun.enemyHealth = 1;
  gun.ReduceEnemyHealth(1);
  EXPECT_FALSE(box.enabled());
}

// Free roam: the mission manager is absent; the kill is booked with the free-roam manager.
class GroundedShooterFreeRoam : public CombatTest {
 protected:
  GroundedShooterFreeRoam() {
    // manager() is not called in this fixture, so the target has to come from the free-roam
    // manager. The player is 20 units away, a squared distance of 400 against 2500.
    freeRoam().player = &player;
    shooter.enemyHealth = 10;
    shooter.maxRange = 2500;
    shooter.fireRate = 0.5f;
    shooter.bullet = makeTemplate("EnemyBullet");
    shooter.bulletSpawnLocation = &shooterObject;
  }
  engine::SceneObject& player = playerAt({0, 0, 20});
  engine::SceneObject& shooterObject = world.create("Shooter");
  Vont_EnemyFireGrounded& shooter = shooterObject.add<Vont_EnemyFireGrounded>();
  // The spawner exists but is not linked to the shooter. Tests that want a spawner kill set
  // spawnPickup themselves.
  SpawnerStandIn& spawner = world.create("Spawner").add<SpawnerStandIn>();
};

TEST_F(GroundedShooterFreeRoam, AimsAtTheFreeRoamPlayer) {
  seconds(1.0);
  EXPECT_EQ(shooter.target.get(), &player);
  EXPECT_FALSE(named("EnemyBullet").empty());
}

TEST_F(GroundedShooterFreeRoam, AKillFromASpawnerCountsForTheCarMissionOrEarns50) {
  shooter.spawnPickup = &spawner;
  freeRoam().isCarMission = true;
  freeRoam().isMissionAssigned = true;
  shooter.ReduceEnemyHealth(10);
  EXPECT_EQ(spawner.spawned, 1);
  EXPECT_EQ(freeRoam().enemyCount, 9);
  EXPECT_EQ(freeRoam().shownCount, 1);
  EXPECT_EQ(freeRoam().points, 0);

  auto& other = world.create("Other").add<Vont_EnemyFireGrounded>();
  other.spawnPickup = &spawner;
  other.enemyHealth = 1;
  // isCarMission stays true, so this shows that both flags are needed: with no mission assigned,
  // the kill earns points instead of counting.
  freeRoam().isMissionAssigned = false;
  other.ReduceEnemyHealth(1);
  EXPECT_EQ(freeRoam().points, Vont_EnemyFireGrounded::kKillPoints);
  EXPECT_EQ(spawner.spawned, 2);
}

// In a free-roam scene every kill books the free-roam branch, whoever placed the
// enemy; nothing asks for a replacement, and no mission chain runs.
TEST_F(GroundedShooterFreeRoam, AKillWithoutASpawnerIsBookedInFreeRoamToo) {
  shooter.ReduceEnemyHealth(10);
  EXPECT_EQ(freeRoam().points, Vont_EnemyFireGrounded::kKillPoints);
  EXPECT_EQ(spawner.spawned, 0);
}

}  // namespace
}  // namespace combat_test
