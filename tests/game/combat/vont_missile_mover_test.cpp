// The player's missile and the simple bullet: the launch, the missile's hit table
// and what ends each shot's flight.

#include <ostream>

#include "engine/physics/rigidbody.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "game/vont/combat/vont_missile_mover.hpp"
#include "game/vont/combat/vont_mover_bullet.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace combat_test {
namespace {

// Fires the player's missile at a box and checks, by the box's tag and health behaviour, what is
// hurt and whether the missile explodes. The enum names the health behaviour a table row puts on
// the target, and healthOf reads the same one back afterwards. The tag is set separately, so rows
// can pair a tag with a missing or wrong behaviour. Further tests cover the launch impulse, the
// lifetime, shoot targets in free mode and trigger volumes. The last one flies the simple bullet,
// which ends on a trigger without damage or explosion.
enum class Health { none, grounded, vehicle, heli, traffic };

// healthAfter is compared just for rows that have a health behaviour. With Health::none it is a
// filler.
struct MissileCase {
  const char* name;
  const char* tag;
  Health health;
  float damage;
  float healthAfter;  // of the struck object's health behaviour
  bool ends;          // explosion placed and missile gone
};

void PrintTo(const MissileCase& c, std::ostream* os) {
  *os << "\"" << c.tag << "\" struck for " << c.damage << ": health " << c.healthAfter
      << (c.ends ? ", the missile explodes" : ", the missile flies on");
}

class MissileTest : public CombatTest {
 protected:
  // A missile 5 m in front of the origin flying toward +Z.
  engine::SceneObject& missile(float damage = 10) {
    engine::SceneObject& m = shot("Missile");
    auto& mover = m.add<vont::Vont_MissileMover>();
    mover.Lifetime = 5;
    mover.damage = damage;
    mover.collisionEffect = makeTemplate("Explosion");
    return m;
  }
  engine::SceneObject& targetBox(const char* tag) {
    engine::SceneObject& t = world.create("Target");
    t.tag = tag;
    t.setPosition({0, 0, 5});
    // Spans z 3 to 7, across the path of a missile flying toward +Z.
    t.add<engine::BoxCollider>().size = vec3(4, 4, 4);
    return t;
  }
  // The struck object's health as its behaviour keeps it.
  static float healthOf(engine::SceneObject& t, Health h) {
    // The behaviour named by h must be on the object, since the result of get is dereferenced
    // without a check.
    switch (h) {
      case Health::grounded: return t.get<vont::Vont_EnemyFireGrounded>()->enemyHealth;
      case Health::vehicle: return t.get<vont::Vont_EnemyDamage>()->enemyHealth;
      case Health::heli: return t.get<vont::Vont_EnemyHeliShooter>()->heliHealth;
      case Health::traffic: return static_cast<float>(t.get<kits::DamageReceiver>()->health);
      case Health::none: return 0;
    }
    return 0;
  }
};

class MissileHitTable : public MissileTest, public ::testing::WithParamInterface<MissileCase> {};

TEST_P(MissileHitTable, HurtsWhatItStrikesByTag) {
  const MissileCase& c = GetParam();
  engine::SceneObject& t = targetBox(c.tag);
  // The behaviour is chosen by c.health and not by the tag, which is what makes the mismatched row
  // possible.
  switch (c.health) {
    case Health::grounded: t.add<vont::Vont_EnemyFireGrounded>().enemyHealth = 100; break;
    case Health::vehicle: t.add<vont::Vont_EnemyDamage>().enemyHealth = 100; break;
    case Health::heli: t.add<vont::Vont_EnemyHeliShooter>().heliHealth = 100; break;
    case Health::traffic: t.add<kits::DamageReceiver>().health = 100; break;
    case Health::none: break;
  }
  engine::Ref<engine::SceneObject> m(&missile(c.damage));
  seconds(0.5);
  if (c.health != Health::none) {
    EXPECT_FLOAT_EQ(healthOf(t, c.health), c.healthAfter);
  }
  EXPECT_EQ(named("Explosion").size(), c.ends ? 1u : 0u);
  // The reference turns false once the missile is destroyed, so a missile that flies on must still
  // exist after 0.5 s, well within its lifetime of 5 s.
  EXPECT_EQ(static_cast<bool>(m), !c.ends);
}

// The traffic car drops the fraction: 10.9 becomes 10, and 100 goes to 90. An enemy tag without
// the matching behaviour stops the handling early, so nothing is hurt, no explosion is placed and
// the missile stays. An untagged object has no health to lose but still ends the flight.
INSTANTIATE_TEST_SUITE_P(
    Vont, MissileHitTable,
    ::testing::Values(MissileCase{"helicopter", "EnemyTank", Health::heli, 10, 90, true},
                      MissileCase{"enemyVehicle", "EnemyCar", Health::vehicle, 10, 90, true},
                      MissileCase{"groundedShooter", "EnemyTerrorist", Health::grounded, 10, 90, true},
                      MissileCase{"trafficCarTakesAWholeNumber", "TrafficCar", Health::traffic, 10.9f, 90, true},
                      MissileCase{"enemyTagWithoutHealthEndsTheHandling", "EnemyCar", Health::none, 10, 0, false},
                      MissileCase{"wrongHealthForTheTag", "EnemyTank", Health::vehicle, 10, 100, false},
                      MissileCase{"anythingElse", "Untagged", Health::none, 10, 0, true}),
    testing_support::ByName());

TEST_F(MissileTest, IsPushedOnceAlongItsForwardAndRemovedAfterItsLifetime) {
  engine::SceneObject& m = missile();
  m.setEulerAngles({0, 90, 0});  // toward +X, into the open
  m.get<engine::Rigidbody>()->mass = 2;
  engine::Ref<engine::SceneObject> alive(&m);
  // Two frames, so that a push repeated every frame would show as a speed above 40.
  world.frame(kDt);
  world.frame(kDt);
  vec3 v = m.get<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 40, 0.01f);  // an impulse of 80 on 2 kg
  EXPECT_NEAR(v.z, 0, 0.01f);
  // With the two frames before it this reaches 4.94 s, and the next step 5.14 s, either side of
  // the lifetime of 5 s.
  seconds(4.9);
  EXPECT_TRUE(alive);
  seconds(0.2);
  EXPECT_FALSE(alive);
}

// Free roam runs no objective chain: the target goes, the chain stays.
TEST_F(MissileTest, RemovesAShootTargetInFreeModeWithoutAdvancingAChain) {
  vont::Vont_GameManager& m = manager();
  m.isFreeMode = true;
  engine::SceneObject& first = world.create("First");
  engine::SceneObject& second = world.create("Second");
  // The second objective starts inactive, so an advance of the chain would show both in objCount
  // and in this object becoming active.
  second.setActive(false);
  m.objectives = {&first, &second};
  m.objLength = 2;
  m.updateOnce = false;
  engine::Ref<engine::SceneObject> t(&targetBox("ShootTarget"));
  missile();
  seconds(0.5);
  EXPECT_EQ(m.objCount, 0);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FALSE(t);
  EXPECT_EQ(named("Explosion").size(), 1u);  // Vont's missile explodes there too
}

TEST_F(MissileTest, TriggerVolumesDoNotStopIt) {
  engine::SceneObject& zone = world.create("Zone");
  zone.setPosition({0, 0, 0});
  auto& box = zone.add<engine::BoxCollider>();
  box.size = vec3(4, 4, 4);
  box.isTrigger = true;
  engine::Ref<engine::SceneObject> m(&missile());
  seconds(0.3);
  EXPECT_TRUE(m);
  // The zone spans z -2 to 2, so a position beyond 2 means the missile has passed its far face.
  EXPECT_GT(m->position().z, 2);
}

TEST_F(MissileTest, TheSimpleBulletVanishesOnAnyTriggerAndHurtsNobody) {
  engine::SceneObject& bullet = shot("Bullet");
  // Both the bullet and the player's box are triggers here, and the player is in the way at z 5.
  // The unchanged health and the missing explosion show that the bullet ignores its
  // collisionEffect on this path.
  bullet.get<engine::SphereCollider>()->isTrigger = true;
  auto& mover = bullet.add<vont::Vont_MoverBullet>();
  mover.Lifetime = 5;
  mover.collisionEffect = makeTemplate("Explosion");

  engine::SceneObject& player = playerAt({0, 0, 5});
  player.get<engine::BoxCollider>()->size = vec3(4, 4, 4);
  player.get<engine::BoxCollider>()->isTrigger = true;
  vont::Vont_GameManager& m = manager();
  m.playerHealth = 100;
  engine::Ref<engine::SceneObject> alive(&bullet);
  seconds(0.5);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(m.playerHealth, 100);
  EXPECT_TRUE(named("Explosion").empty());
}

}  // namespace
}  // namespace combat_test
