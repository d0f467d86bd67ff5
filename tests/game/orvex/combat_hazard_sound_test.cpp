// A hazard the player crashes into, with real physics, and the cars' engine and
// idle sounds by speed.

#include "engine/audio/audio_source.hpp"
#include "game/orvex/combat/orvex_car_sound.hpp"
#include "game/orvex/combat/orvex_destroy_player.hpp"
#include "tests/game/orvex/combat_fixture.hpp"

namespace orvex_test {
namespace {

class OrvexHazardTest : public OrvexCombatTest {
 protected:
  // The base class has already built the world and the manager here. The slab has no Rigidbody,
  // unlike the dropped bodies, and its top is at y = 0.5.
  OrvexHazardTest() {
    engine::SceneObject& h = world.create("Hazard");
    h.add<engine::BoxCollider>().size = vec3(20, 1, 20);
    hazard = &h.add<orvex::Orvex_DestroyPlayer>();
    hazard->blast = makeTemplate("Blast");
  }

  // A body tagged `tag` dropped onto the hazard from 3 m.
  engine::SceneObject& drop(const std::string& tag, float x = 0) {
    // A unit cube centred at y = 3 has its underside at 2.5, so it falls 2 m before it touches the
    // slab.
    engine::SceneObject& b = world.create(tag == "Player" ? "Jeep1" : "Crate");
    b.tag = tag;
    b.setPosition(vec3(x, 3, 0));
    b.add<engine::Rigidbody>();
    b.add<engine::BoxCollider>().size = vec3(1);
    return b;
  }

  orvex::Orvex_DestroyPlayer* hazard = nullptr;
};

TEST_F(OrvexHazardTest, ThePlayerCrashingBlowsUpWhereItIsAndLosesTwoSecondsLater) {
  // Landing 5 m to the side keeps the crate on the 20 m slab but clear of the player's spot at x =
  // 0.
  drop("Untagged", 5);
  seconds(1);
  EXPECT_TRUE(hazard->callOnce) << "another body leaves the hazard armed";
  EXPECT_TRUE(named("Blast").empty());

  engine::SceneObject& player = drop("Player");
  double crash = -1;
  // At most 100 frames of 0.02 s, or 2 s. Stopping on the frame that clears callOnce lets the
  // blast be compared with the player's position at the crash.
  for (int i = 0; i < 100 && crash < 0; ++i) {
    world.frame(kDt);
    if (!hazard->callOnce) crash = world.time.time;
  }
  ASSERT_GE(crash, 0) << "the player never touched the hazard";
  ASSERT_EQ(named("Blast").size(), 1u);
  EXPECT_NEAR(glm::distance(named("Blast")[0]->position(), player.position()), 0, 0.05f);
  EXPECT_TRUE(hazard->isInvoking("Delay"));

  drop("Player", -5);
  seconds(1);
  EXPECT_EQ(named("Blast").size(), 1u) << "a second crash does nothing";
  EXPECT_TRUE(manager.callOnce);
  // With the second before it this makes 2.1 s since the crash, just past the two-second delay.
  seconds(1.1);
  EXPECT_FALSE(hazard->isInvoking("Delay"));
  EXPECT_FALSE(manager.callOnce) << "the level is lost";
  EXPECT_TRUE(manager.levelEnded());
}

TEST(OrvexCarSound, TheEngineRunsAboveTwoMetresASecondAndTheIdleSoundBelow) {
  engine::World world;
  world.system<engine::PhysicsWorld>();
  engine::SceneObject& car = world.create("Jeep1");
  auto& rb = car.add<engine::Rigidbody>();
  // Without gravity the body's speed is just the one each case sets.
  rb.useGravity = false;
  auto& engineSound = car.add<engine::AudioSource>();
  engine::SceneObject& idle = world.create("Idle", &car);
  auto& sound = car.add<orvex::Orvex_CarSound>();
  sound.rb = &rb;
  sound.idleAudio = &idle;
  // The order of the rows matters, as the pitch carries over: 20 gives 1.6 and the row at 2 still
  // expects 1.6, then 10 gives 1.3 and 0 keeps it. Exactly 2 counts as idle.
  struct Case {
    float speed;
    bool engineHeard, idleShown;
    float pitch;
  } cases[] = {{20, true, false, 1.6f}, {2, false, true, 1.6f}, {10, true, false, 1.3f}, {0, false, true, 1.3f}};
  for (const Case& c : cases) {
    rb.setVelocity(vec3(0, 0, c.speed));
    world.frame(0.02f);
    EXPECT_EQ(!engineSound.mute, c.engineHeard) << c.speed;
    EXPECT_EQ(idle.activeSelf(), c.idleShown) << c.speed;
    EXPECT_NEAR(engineSound.pitch, c.pitch, 1e-4) << c.speed;
  }
}

}  // namespace
}  // namespace orvex_test
