// Orvex's shootable sub-objectives: a target counts on its first hit and hides
// on every hit; a ship of 10 health hit for 4 dies on the third hit, once; a
// car of 20 dies when its health is gone, wreck animation and all.

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/legacy_animation.hpp"
#include "game/orvex/combat/orvex_car_damage.hpp"
#include "game/orvex/combat/orvex_enemy_health.hpp"
#include "game/orvex/combat/orvex_shoot_target.hpp"
#include "tests/game/orvex/combat_fixture.hpp"

namespace orvex_test {
namespace {

TEST_F(OrvexCombatTest, ATargetLeavesItsObjectiveOnTheFirstHitAndHidesOnEveryHit) {
  engine::SceneObject& t = subObjective("Target", "Enemy");
  engine::SceneObject* objective = t.parent();
  auto& target = t.add<orvex::Orvex_ShootTarget>();
  target.BulletHit();
  EXPECT_TRUE(manager.isInvoking("checkAfterWait")) << "the manager counts again a second later";
  EXPECT_FALSE(target.callOnce);
  EXPECT_EQ(t.parent(), nullptr);
  EXPECT_EQ(objective->childCount(), 0u);
  EXPECT_FALSE(t.get<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(t.activeSelf());
  EXPECT_EQ(t.position(), vec3(0, 0, 10));  // detached where it stood

  // Shown again by the scene and hit again: hidden, nothing counted twice.
  t.setParent(objective);
  t.setActive(true);
  target.BulletHit();
  EXPECT_FALSE(t.activeSelf());
  EXPECT_EQ(t.parent(), objective);
}

TEST_F(OrvexCombatTest, AShipOfTenHitForFourDiesOnTheThirdHitOnce) {
  engine::SceneObject& s = subObjective("Ship", "Ship");
  s.setEulerAngles(vec3(0, 90, 0));
  engine::SceneObject* objective = s.parent();
  auto& ship = s.add<orvex::Orvex_EnemyHealth>();
  ship.enemyHealth = 10;
  ship.blast = makeTemplate("Blast");

  ship.ReduceEnemyHealth(4);
  ship.ReduceEnemyHealth(4);
  EXPECT_FALSE(ship.dead);
  EXPECT_EQ(s.parent(), objective);
  EXPECT_TRUE(named("Blast").empty());
  EXPECT_FALSE(manager.isInvoking("checkAfterWait"));

  ship.ReduceEnemyHealth(4);
  EXPECT_TRUE(ship.dead);
  EXPECT_TRUE(manager.isInvoking("checkAfterWait"));
  EXPECT_EQ(s.parent(), nullptr);
  EXPECT_FALSE(s.get<engine::BoxCollider>()->enabled());
  ASSERT_EQ(named("Blast").size(), 1u);
  EXPECT_EQ(named("Blast")[0]->position(), s.position());
  EXPECT_NEAR(named("Blast")[0]->eulerAngles().y, 90, 1e-3);

  // Hits while it waits to be removed: health goes down, nothing else happens.
  ship.ReduceEnemyHealth(4);
  EXPECT_FLOAT_EQ(ship.enemyHealth, -6);
  EXPECT_EQ(named("Blast").size(), 1u);

  engine::Ref<engine::SceneObject> shipRef(s);
  seconds(2.0);
  EXPECT_TRUE(named("Blast").empty()) << "the blast is removed after 2 s";
  EXPECT_TRUE(shipRef);
  seconds(0.3);
  EXPECT_FALSE(shipRef) << "the ship is removed after 2.2 s";
}

TEST_F(OrvexCombatTest, ACarDiesWhenItsTwentyHealthIsGoneAndPlaysItsWreck) {
  engine::SceneObject& c = subObjective("EnemyCar", "Untagged");
  engine::SceneObject& wreck = world.create("Wreck", &c);
  auto& animation = wreck.add<engine::LegacyAnimation>();
  animation.playAutomatically = false;
  auto clip = std::make_shared<engine::AnimClip>();
  clip->name = "Crash";
  clip->length = 1;
  animation.clips.push_back(clip);
  auto& car = c.add<orvex::Orvex_CarDamage>();
  car.blast = makeTemplate("Blast");
  EXPECT_FLOAT_EQ(car.health, 20);

  car.ReduceCarHealth(10);
  EXPECT_FALSE(car.dead);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FALSE(manager.isInvoking("checkAfterWait"));
  car.ReduceCarHealth(10);
  EXPECT_TRUE(car.dead);
  EXPECT_TRUE(manager.isInvoking("checkAfterWait"));
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_EQ(c.parent(), nullptr);
  EXPECT_FALSE(c.get<engine::BoxCollider>()->enabled());
  EXPECT_EQ(named("Blast").size(), 1u);
  car.ReduceCarHealth(10);
  EXPECT_EQ(named("Blast").size(), 1u);

  engine::Ref<engine::SceneObject> carRef(c);
  seconds(2.9);
  EXPECT_TRUE(carRef);
  seconds(0.2);
  EXPECT_FALSE(carRef) << "the car is removed after 3 s";
}

TEST_F(OrvexCombatTest, ACarWithoutItsAnimationStillDies) {
  engine::SceneObject& c = subObjective("EnemyCar", "Untagged");
  auto& car = c.add<orvex::Orvex_CarDamage>();
  car.useAnimation = true;  // but no child to play
  car.ReduceCarHealth(25);
  EXPECT_TRUE(car.dead);
  EXPECT_EQ(c.parent(), nullptr);
}

}  // namespace
}  // namespace orvex_test
