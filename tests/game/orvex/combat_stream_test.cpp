// The robot gun's bullet stream with real particles: a batch that strikes a
// target counts it, one that strikes a ship wears its health down, and the hit
// effect jumps to where the batch's first particle struck whether or not the
// object had a health behaviour.

#include <ostream>
#include <string>

#include "engine/fx/particle_effect.hpp"
#include "game/orvex/combat/orvex_bullet_script.hpp"
#include "game/orvex/combat/orvex_enemy_health.hpp"
#include "game/orvex/combat/orvex_shoot_target.hpp"
#include "tests/game/orvex/combat_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace orvex_test {
namespace {

class OrvexStreamTest : public OrvexCombatTest {
 protected:
  OrvexStreamTest() {
    gun.speed = 100;
    gun.emissionEnabled = false;
    gun.collision = true;
    gun.lifetime = 2;
    stream.damage = 4;
    engine::SceneObject& effect = world.create("HitEffect");
    effect.setActive(false);
    effect.add<engine::ParticleEffect>().playOnAwake = false;
    effect.setActive(true);
    stream.hitEffect = &effect;
  }

  // One batch of `particles` particles straight ahead.
  void burst(int particles) {
    world.frame(kDt);
    gun.emit(particles);
    seconds(0.3);
  }
  engine::ParticleEffect& hitEffect() { return *stream.hitEffect->get<engine::ParticleEffect>(); }

  engine::SceneObject& gunObject = world.create("Gun");
  engine::ParticleEffect& gun = gunObject.add<engine::ParticleEffect>();
  orvex::Orvex_BulletScript& stream = gunObject.add<orvex::Orvex_BulletScript>();
};

struct StreamCase {
  std::string name;
  std::string tag;
  bool target, ship;  // the struck object's behaviours
  bool targetHidden;
  float shipHealth;  // from 10
  friend std::ostream& operator<<(std::ostream& os, const StreamCase& c) { return os << c.name; }
};

class OrvexStreamTable : public OrvexStreamTest, public ::testing::WithParamInterface<StreamCase> {};

const StreamCase kStreamCases[] = {
    {"ATargetIsCounted", "Enemy", true, false, true, 10},
    {"AShipLosesTheDamageOncePerBatch", "Ship", false, true, false, 6},
    {"AShipsTagWithoutHealthTakesNothing", "Ship", false, false, false, 10},
    {"AnEnemyTagWithoutATargetTakesNothing", "Enemy", false, false, false, 10},
    {"ATargetBehaviourUnderAnotherTagIsLeftAlone", "Untagged", true, false, false, 10},
    {"APlainWallTakesNothing", "Untagged", false, false, false, 10},
};

TEST_P(OrvexStreamTable, TheHitEffectMovesToTheFirstStrikeWhateverWasStruck) {
  const StreamCase& c = GetParam();
  engine::SceneObject& struck = subObjective("Struck", c.tag);
  orvex::Orvex_ShootTarget* target = c.target ? &struck.add<orvex::Orvex_ShootTarget>() : nullptr;
  orvex::Orvex_EnemyHealth* ship = c.ship ? &struck.add<orvex::Orvex_EnemyHealth>() : nullptr;
  if (ship) ship->enemyHealth = 10;
  burst(5);
  if (target) {
    EXPECT_EQ(!struck.activeSelf(), c.targetHidden);
  }
  if (ship) {
    EXPECT_FLOAT_EQ(ship->enemyHealth, c.shipHealth);
  }
  EXPECT_TRUE(hitEffect().isPlaying());
  // The box's near face is at z = 9.5, straight ahead of the gun.
  EXPECT_NEAR(stream.hitEffect->position().z, 9.5f, 0.05f);
  EXPECT_NEAR(stream.hitEffect->position().x, 0, 0.05f);
  EXPECT_FALSE(stream.collisionEvents.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvexStreamTable, ::testing::ValuesIn(kStreamCases), testing_support::ByName());

TEST_F(OrvexStreamTest, AShipOfTenDiesOnTheThirdBatchOfFour) {
  engine::SceneObject& s = subObjective("Ship", "Ship");
  auto& ship = s.add<orvex::Orvex_EnemyHealth>();
  ship.enemyHealth = 10;
  burst(3);
  burst(3);
  EXPECT_FALSE(ship.dead);
  burst(3);
  EXPECT_TRUE(ship.dead);
  EXPECT_EQ(s.parent(), nullptr);
}

TEST_F(OrvexStreamTest, WithoutAHitEffectTheHitStillCounts) {
  stream.hitEffect = nullptr;
  engine::SceneObject& t = subObjective("Target", "Enemy");
  t.add<orvex::Orvex_ShootTarget>();
  burst(2);
  EXPECT_FALSE(t.activeSelf());
}

}  // namespace
}  // namespace orvex_test
