// Vont's enemy rocket: whom it hurts and where it explodes.

#include <ostream>

#include "engine/physics/rigidbody.hpp"
#include "game/vont/combat/vont_enemy_missile_mover.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace combat_test {
namespace {

// Flies an enemy rocket into a wall whose tag and trigger flag vary, and checks who loses health
// and where the explosion appears. Damage goes to whichever manager the test created, the mission
// one or the free-roam one, and the tag of what was struck decides whether there is any. With no
// manager at all the rocket must still end its flight. Solid walls and trigger volumes both stop
// it.
class EnemyRocketTest : public CombatTest {
 protected:
  engine::SceneObject& rocket() {
    engine::SceneObject& r = shot("Rocket");
    auto& mover = r.add<vont::Vont_EnemyMissileMover>();
    mover.Lifetime = 5;
    mover.damage = 15;
    mover.collisionEffect = makeTemplate("Explosion");
    return r;
  }
  engine::SceneObject& wall(const char* tag, bool trigger) {
    engine::SceneObject& w = world.create("Wall");
    w.tag = tag;
    w.setPosition({0, 0, 5});
    auto& box = w.add<engine::BoxCollider>();
    // Centred on z 5 and 4 deep, the box spans z 3 to 7, which is where the table's contact face
    // at 3 comes from.
    box.size = vec3(4, 4, 4);
    box.isTrigger = trigger;
    return w;
  }
};

struct RocketCase {
  const char* name;
  const char* tag;
  bool trigger;
  float damage;     // the player takes
  float explodeAt;  // z of the explosion: the contact face, or the rocket's own place inside the volume
};

void PrintTo(const RocketCase& c, std::ostream* os) {
  *os << "\"" << c.tag << "\"" << (c.trigger ? " trigger" : "") << ": the player takes " << c.damage
      << ", explodes at z " << c.explodeAt;
}

class EnemyRocketTable : public EnemyRocketTest, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(EnemyRocketTable, HurtsOnlyThePlayerOnceAndExplodesWhereItEnds) {
  const RocketCase& c = GetParam();
  vont::Vont_GameManager& m = manager();
  // Set to a known value so that the damage of 15 reads as 85, and no damage as 100.
  m.playerHealth = 100;
  wall(c.tag, c.trigger);
  engine::Ref<engine::SceneObject> r(&rocket());
  seconds(0.5);
  EXPECT_FALSE(r);
  EXPECT_FLOAT_EQ(m.playerHealth, 100 - c.damage);
  auto explosions = named("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  // The tolerance is wide because the rocket covers some distance within a frame, and inside a
  // volume it explodes where it is and not at the face.
  EXPECT_NEAR(explosions[0]->position().z, c.explodeAt, 1.7f);
}

INSTANTIATE_TEST_SUITE_P(
    Vont, EnemyRocketTable,
    ::testing::Values(RocketCase{"robotBody", "CharPlayer", false, 15, 3},
                      RocketCase{"vehicleBody", "Player", false, 15, 3},
                      RocketCase{"otherBody", "Untagged", false, 0, 3},
                      RocketCase{"playerVolume", "CharPlayer", true, 15, 3},
                      RocketCase{"anyVolume", "Untagged", true, 0, 3}),
    testing_support::ByName());

TEST_F(EnemyRocketTest, InAVolumeItExplodesAtItsOwnPlace) {
  wall("Untagged", true);
  engine::SceneObject& r = rocket();
  vec3 last = r.position();
  engine::Ref<engine::SceneObject> alive(&r);
  // The position is saved before each frame because the rocket may be destroyed during it, after
  // which r must not be used. `last` therefore ends as the place where the final frame began.
  while (alive) {
    last = r.position();
    world.frame(kDt);
  }
  auto explosions = named("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_NEAR(glm::length(explosions[0]->position() - last), 0, 1.7f);
  EXPECT_GT(explosions[0]->position().z, 2.5f);  // inside the volume, not at a face in front
}

TEST_F(EnemyRocketTest, InFreeRoamTheFreeRoamManagerTakesTheDamage) {
  // Called just to create the free-roam manager, which must exist before the rocket strikes.
  freeRoam();
  wall("Player", false);
  rocket();
  seconds(0.5);
  EXPECT_FLOAT_EQ(freeRoam().damageTaken, 15);
}

TEST_F(EnemyRocketTest, WithNoManagerItHurtsNobodyAndStillEnds) {
  wall("CharPlayer", false);
  // Clearing the effect as well shows that the rocket needs neither a manager nor an explosion to
  // be removed.
  rocket().get<vont::Vont_EnemyMissileMover>()->collisionEffect = {};
  seconds(0.5);
  EXPECT_TRUE(named("Rocket").empty());
  EXPECT_TRUE(named("Explosion").empty());
}

}  // namespace
}  // namespace combat_test
