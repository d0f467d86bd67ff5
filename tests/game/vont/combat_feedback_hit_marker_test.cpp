// The hit mark on the crosshair of Vont's HUD: a shot of the player's that
// hurts a living enemy shows it for 0.15 s, in the kill colour when the shot
// destroyed the enemy; hits on what is no enemy, or on the dead, show nothing.

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "game/combat/enemy_kinds.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_hits.hpp"
#include "game/vont/combat/vont_missile_mover.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "kits/weapons/vehicle_gun.hpp"
#include "tests/game/vont/combat_feedback_hud.hpp"

namespace {

using engine::vec3;

constexpr float kFrame = 0.02f;

// The world is declared before the HUD because the canvas is built into it. The constructor runs
// one frame before any test shoots.
class HitMark : public ::testing::Test {
 protected:
  engine::World world;
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  vont_test::CombatFeedbackCanvas hud{world};
  kits::HitMarker*& marker = hud.marker;

  HitMark() { frames(1); }
  void frames(int n) { world.frames(n, kFrame); }
  // Adding 0.5 makes the cast round to the nearest frame instead of cutting down, so 0.06 s is 3
  // frames even if the division lands just under 3.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  engine::SceneObject& mark() { return hud.mark(); }
  engine::Color markColor() { return mark().get<engine::Image>()->color; }

  // The tag and the health behaviour are both needed for a hit to count. The collider is there for
  // shots that travel through physics.
  engine::SceneObject& gunman(float health, vec3 at = vec3(0, 0, 20)) {
    engine::SceneObject& o = world.create("Gunman");
    o.tag = "EnemyTerrorist";
    o.setPosition(at);
    o.add<engine::BoxCollider>().size = vec3(1, 2, 1);
    o.add<vont::Vont_EnemyFireGrounded>().enemyHealth = health;
    return o;
  }
  // Damage is applied directly, without aim or physics, so a struck object needs no collider here.
  // The marker is not passed in; it has to react to the hit by itself.
  combat::EnemyHit shoot(engine::SceneObject& struck, float damage) {
    return combat::hitEnemy(vont::vontEnemyKinds(), struck, damage);
  }
};

TEST_F(HitMark, AHitShowsTheMarkAndItGoesAfterItsTime) {
  ASSERT_FALSE(mark().activeSelf());
  engine::SceneObject& enemy = gunman(100);
  EXPECT_EQ(shoot(enemy, 10), combat::EnemyHit::hurt);
  EXPECT_TRUE(mark().activeSelf());
  EXPECT_FALSE(marker->showingKill());
  EXPECT_EQ(markColor(), marker->hitColor);
  // After 5 frames the mark is at 0.1 s of its 0.15 s. Three more bring it to 0.16 s, just past
  // the end.
  seconds(0.1);
  EXPECT_TRUE(mark().activeSelf());
  seconds(0.06);
  EXPECT_FALSE(mark().activeSelf());
}

TEST_F(HitMark, HoldingFireKeepsTheMarkUpUntilTheLastHitsTimeIsOut) {
  engine::SceneObject& enemy = gunman(1000);
  // Shots come 0.1 s apart, so without a restart the first mark would be gone by the check at 0.2
  // s. Each hit has to begin the 0.15 s again.
  for (int shot = 0; shot < 5; ++shot) {
    shoot(enemy, 10);
    seconds(0.1);
    EXPECT_TRUE(mark().activeSelf()) << shot;
  }
  seconds(0.06);
  EXPECT_FALSE(mark().activeSelf());
}

TEST_F(HitMark, TheKillingShotShowsTheKillColour) {
  // Of 15 health the first shot leaves 5 and the second uses it up, so one enemy gives both an
  // ordinary hit and a kill.
  engine::SceneObject& enemy = gunman(15);
  shoot(enemy, 10);
  EXPECT_FALSE(marker->showingKill());
  shoot(enemy, 10);
  EXPECT_TRUE(marker->showingKill());
  EXPECT_EQ(markColor(), marker->killColor);
  // The kill's own mark must run out first, or the check after the shot at the wreck could not
  // tell the two apart.
  seconds(0.2);
  EXPECT_FALSE(mark().activeSelf());
  // The wreck of a dead enemy takes shots without a mark.
  shoot(enemy, 10);
  EXPECT_FALSE(mark().activeSelf());
}

TEST_F(HitMark, AnEnemyVehicleTakesTheMarkAsAGunmanDoes) {
  engine::SceneObject& car = world.create("EnemyCar");
  car.tag = "EnemyCar";
  // The damage equals the health, so reaching exactly zero already counts as a kill.
  car.add<vont::Vont_EnemyDamage>().enemyHealth = 10;
  shoot(car, 10);
  EXPECT_TRUE(marker->showingKill());
}

TEST_F(HitMark, WhatIsNoEnemyShowsNoMark) {
  engine::SceneObject& wall = world.create("Wall");
  EXPECT_EQ(shoot(wall, 10), combat::EnemyHit::notAnEnemy);
  engine::SceneObject& hollow = world.create("Hollow");
  hollow.tag = "EnemyTerrorist";  // the tag without the health behaviour
  EXPECT_EQ(shoot(hollow, 10), combat::EnemyHit::noHealth);
  EXPECT_FALSE(mark().activeSelf());
}

TEST_F(HitMark, TheRobotsMissileMarksTheHitWhereItStrikes) {
  engine::SceneObject& enemy = gunman(100, vec3(0, 0, 8));
  engine::SceneObject& missile = world.create("Missile");
  missile.add<engine::SphereCollider>();
  auto& body = missile.add<engine::Rigidbody>();
  body.useGravity = false;
  auto& mover = missile.add<vont::Vont_MissileMover>();
  mover.Lifetime = 5;
  mover.Speed = 40;
  mover.damage = 30;
  // At 40 units a second the missile covers 0.8 a frame and needs about ten frames to reach the
  // gunman. The limit of 100 frames only ends the loop if it never strikes.
  for (int frame = 0; frame < 100 && !mark().activeSelf(); ++frame) frames(1);
  EXPECT_TRUE(mark().activeSelf());
  EXPECT_EQ(enemy.get<vont::Vont_EnemyFireGrounded>()->enemyHealth, 70);
}

TEST_F(HitMark, AVehicleGunShotMarksAHitOnWhatTakesDamage) {
  engine::SceneObject& car = world.create("Traffic");
  car.setPosition(vec3(0, 0, 20));
  car.add<engine::BoxCollider>().size = vec3(2);
  // The car has no enemy tag; for the vehicle gun it is the damage receiver that makes a hit worth
  // marking.
  car.add<kits::DamageReceiver>();
  engine::SceneObject& gunObject = world.create("Gun");
  auto& gun = gunObject.add<kits::VehicleGun>();
  frames(1);
  ASSERT_EQ(gun.fire(), &car);
  EXPECT_TRUE(mark().activeSelf());
  // The first mark runs out before the car is moved 30 units aside, so a mark seen after the
  // second shot could only come from the miss.
  seconds(0.2);
  car.setPosition(vec3(30, 0, 20));
  frames(1);
  EXPECT_EQ(gun.fire(), nullptr);
  EXPECT_FALSE(mark().activeSelf());
}

}  // namespace
