// Vont's bullet stream: what a particle hit does by the struck object's tag, once
// per notification, and where the hit effect goes.

#include <ostream>

#include "engine/core/log.hpp"
#include "engine/fx/particle_effect.hpp"
#include "game/vont/combat/vont_bullet_script.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace combat_test {
namespace {

class BulletStreamTest : public CombatTest {
 protected:
  // With emission switched off the gun releases particles only through emit(), so each test
  // decides how many fly. The gun and the stream are ready here because member initialisers run
  // before this body.
  BulletStreamTest() {
    gun.speed = 100;
    gun.emissionEnabled = false;
    gun.collision = true;
    gun.lifetime = 2;
    stream.damage = 5;
    auto& effect = world.create("HitEffect");
    // The object is inactive while the effect is added, so playOnAwake is already false by the
    // time it is switched on. Otherwise the effect could be playing before any hit.
    effect.setActive(false);
    effect.add<engine::ParticleEffect>().playOnAwake = false;
    effect.setActive(true);
    stream.hitEffect = &effect;
  }
  // The box is 1 deep and centred on z = 10, so its near face, where the particles arrive, is at
  // 9.5. Without a parent the target is a root of the scene.
  engine::SceneObject& target(const char* tag, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& t = world.create("Target", parent);
    t.tag = tag;
    t.setPosition({0, 0, 10});
    t.add<engine::BoxCollider>().size = vec3(4, 4, 1);
    return t;
  }
  // One notification carrying `particles` particles.
  void burst(int particles) {
    world.frame(kDt);
    gun.emit(particles);
    // At a speed of 100 the 9.5 units to the near face take about 0.095 s, so 0.3 s is ample and
    // still well below the particle lifetime of 2 s.
    seconds(0.3);
  }
  engine::ParticleEffect& hitEffect() { return *stream.hitEffect->get<engine::ParticleEffect>(); }

  // The order of these three matters: the gun and the stream are both added to gunObject.
  engine::SceneObject& gunObject = world.create("Gun");
  engine::ParticleEffect& gun = gunObject.add<engine::ParticleEffect>();
  vont::Vont_BulletScript& stream = gunObject.add<vont::Vont_BulletScript>();
};

struct StreamCase {
  const char* name;
  const char* tag;
  int particles;
  float healthAfter;  // from 100
  bool effectPlays;
};

// GoogleTest finds this function through the namespace of StreamCase and uses it to describe the
// parameter, so it has to stay in the same namespace.
void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.particles << " particles on \"" << c.tag << "\": health " << c.healthAfter
      << (c.effectPlays ? ", the effect plays" : "");
}

class BulletStreamTable : public BulletStreamTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(BulletStreamTable, DamagesOncePerNotification) {
  const StreamCase& c = GetParam();
  engine::SceneObject& t = target(c.tag);
  // Stays null for a tag without a health component, and then only the effect is checked. Each
  // enemy tag goes with its own component, and each of these keeps its health in a field of its
  // own.
  float* health = nullptr;
  if (std::string_view(c.tag) == "EnemyTerrorist") health = &t.add<vont::Vont_EnemyFireGrounded>().enemyHealth;
  if (std::string_view(c.tag) == "EnemyCar") health = &t.add<vont::Vont_EnemyDamage>().enemyHealth;
  if (std::string_view(c.tag) == "EnemyTank") health = &t.add<vont::Vont_EnemyHeliShooter>().heliHealth;
  // Sets the same start for all three kinds, whatever their own default. One notification takes 5
  // and leaves 95; twelve particles counted one by one would leave 40.
  if (health) *health = 100;
  burst(c.particles);
  if (health) {
    EXPECT_FLOAT_EQ(*health, c.healthAfter);
  }
  EXPECT_EQ(hitEffect().isPlaying(), c.effectPlays);
  if (c.effectPlays) {
    EXPECT_NEAR(stream.hitEffect->position().z, 9.5f, 0.01f);  // the near face
  }
}

// The wall has no health field, so its 100 is never compared and appears only in the printed
// description.
INSTANTIATE_TEST_SUITE_P(
    Vont, BulletStreamTable,
    ::testing::Values(StreamCase{"groundedShooter", "EnemyTerrorist", 1, 95, true},
                      StreamCase{"enemyVehicle", "EnemyCar", 1, 95, true},
                      StreamCase{"helicopter", "EnemyTank", 1, 95, true},
                      StreamCase{"manyParticlesOneHit", "EnemyCar", 12, 95, true},
                      StreamCase{"wall", "Untagged", 1, 100, true}),
    testing_support::ByName());

TEST_F(BulletStreamTest, SparksFlyOffTheStruckSurfaceAlongItsNormal) {
  // The stream flies along +z; a wall square to it and one turned 40 degrees.
  for (float yaw : {0.0f, 40.0f}) {
    SCOPED_TRACE(yaw);
    engine::SceneObject& wall = target("Untagged");
    wall.setRotation(engine::fromEuler(vec3(0, yaw, 0)));
    burst(1);
    ASSERT_TRUE(hitEffect().isPlaying());
    const vec3 normal = -wall.forward();  // the face toward the gun
    // A dot product of 0.999 allows about 2.6 degrees of error. Sparks sent straight back along
    // the shot would give only cos 40 = 0.77 on the turned wall and fail.
    EXPECT_GT(glm::dot(stream.hitEffect->forward(), normal), 0.999f);
    // The old wall must be gone before the next one is placed on the same spot, and the effect
    // must be stopped, or isPlaying() could still be true from the last round.
    world.destroyImmediate(wall);
    hitEffect().stop();
  }
}

TEST_F(BulletStreamTest, ASparkDirectionFallsBackToTheShotsReverse) {
  // The three inputs go from most to least known. The last has neither a normal nor a velocity, so
  // the result must stay zero: dividing by a length of 0 would give values that fail the
  // comparison below.
  const struct {
    engine::ParticleHit hit;
    vec3 out;
  } cases[] = {
      {{vec3(0), vec3(0, 2, 0), vec3(0, 0, 50)}, vec3(0, 1, 0)},  // the normal, made unit
      {{vec3(0), vec3(0), vec3(0, 0, 50)}, vec3(0, 0, -1)},       // no normal: back along the shot
      {{vec3(0), vec3(0), vec3(0)}, vec3(0)},                     // nothing known: left as it is
  };
  for (const auto& c : cases) {
    const vec3 out = vont::Vont_BulletScript::sparkDirection(c.hit);
    EXPECT_LT(glm::length(out - c.out), 1e-5f);
  }
}

TEST_F(BulletStreamTest, AnEnemyWithoutItsHealthEndsTheHitBeforeTheEffect) {
  // The stream looks for the helicopter's health under this tag and finds none, so the hit ends
  // there and no effect plays.
  target("EnemyTank").add<vont::Vont_EnemyDamage>();  // the wrong kind for its tag
  burst(1);
  EXPECT_FALSE(hitEffect().isPlaying());
}

TEST_F(BulletStreamTest, ReadsAtMostEightEventsPerHit) {
  target("Untagged");
  burst(20);
  EXPECT_EQ(stream.collisionEvents.size(), vont::Vont_BulletScript::kEventBuffer);
  // Index 7 is the last of the eight entries, so it shows that the buffer is filled to its end
  // with real hits on the near face.
  EXPECT_NEAR(stream.collisionEvents[7].intersection.z, 9.5f, 0.01f);
}

TEST_F(BulletStreamTest, ShootTargetsAdvanceTheChainOnlyOutsideFreeMode) {
  for (bool freeMode : {true, false}) {
    // The fixture hands out the same manager in both rounds, so each field the chain uses is set
    // again here.
    vont::Vont_GameManager& m = manager();
    m.isFreeMode = freeMode;
    m.objectives = {&world.create("A"), &world.create("B")};
    m.objLength = 2;
    m.objCount = 0;
    m.updateOnce = false;
    // The reference turns empty once its object is destroyed, which is how the test sees that the
    // target is gone outside free mode.
    engine::Ref<engine::SceneObject> t(&target("ShootTarget"));
    burst(1);
    EXPECT_EQ(m.objCount, freeMode ? 0 : 1) << freeMode;
    EXPECT_EQ(static_cast<bool>(t), freeMode) << freeMode;
    EXPECT_TRUE(hitEffect().isPlaying()) << freeMode;  // the effect plays there either way
    // In free mode the target survives the hit and would stand in the way of the next round.
    if (t) world.destroyImmediate(*t);
    hitEffect().stop();
  }
}

TEST_F(BulletStreamTest, TrafficCarsAreHurtThroughTheirRootInWholeNumbers) {
  // Must exist before the shot to catch the message logged by the hit.
  engine::log::Capture log;
  engine::SceneObject& car = world.create("Car");
  car.tag = "TrafficCar";
  auto& receiver = car.add<kits::DamageReceiver>();
  // The fraction is cut off, not rounded: 7.8 takes 7 from 100 and leaves 93, where rounding would
  // leave 92.
  stream.damage = 7.8f;
  // The struck part carries neither the car's tag nor a receiver, so both have to be found on its
  // root.
  target("Untagged", &car);  // a body part of the car
  burst(1);
  EXPECT_EQ(receiver.health, 93);
  EXPECT_EQ(log.count("Traffic car collided"), 1);
}

}  // namespace
}  // namespace combat_test
