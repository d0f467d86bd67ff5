// Particle effects: emission, lifetime, gravity and hits on real colliders.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using namespace engine;

// Counts hit notifications the way a bullet-stream behaviour uses them.
class HitCounter : public Behaviour {
 public:
  int notifications = 0;
  std::vector<std::string> struck;
  // Holds a copy of the first non-empty batch, because the span handed to onParticleHit owns
  // nothing and the test reads the hits after the frames have run.
  std::vector<ParticleHit> first;
  void onParticleHit(SceneObject& s, std::span<const ParticleHit> hits) override {
    ++notifications;
    struck.push_back(s.name);
    if (first.empty()) first.assign(hits.begin(), hits.end());
  }
};

class ParticleTest : public ::testing::Test {
 protected:
  World world;
  // The gun is left unrotated, so its stream runs along +z; at speed 50 and lifetime 2 a particle
  // can cover about 100 units.
  ParticleEffect& gun(vec3 at) {
    SceneObject& o = world.create("Gun");
    o.setPosition(at);
    auto& e = o.add<ParticleEffect>();
    e.speed = 50;
    e.emissionRate = 30;
    e.lifetime = 2;
    return e;
  }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesExpire) {
  ParticleEffect& e = gun(vec3(0));
  EXPECT_TRUE(e.isPlaying());
  world.advance(1.0, 0.02f);
  // One second at 30 per second gives 30, and none is 2 seconds old yet; the margin of 1 covers
  // rounding at step boundaries.
  EXPECT_NEAR(static_cast<int>(e.particleCount()), 30, 1);
  e.stop();
  EXPECT_FALSE(e.isPlaying());
  world.advance(0.5, 0.02f);
  EXPECT_NEAR(static_cast<int>(e.particleCount()), 30, 1);  // in flight, still alive
  // Now 2.5 seconds after stop(), so even the youngest particle has outlived its 2 seconds.
  world.advance(2.0, 0.02f);
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticleTest, GravityBendsTheStream) {
  ParticleEffect& e = gun(vec3(0));
  e.gravityModifier = 1;
  // With steady emission off, the single emitted particle is sure to be at index 0.
  e.emissionEnabled = false;
  e.emit(1);
  world.advance(1.0, 0.02f);
  const Particle& p = e.particles().at(0);
  // One 0.02 step changes the velocity by 0.196 and the position by 1, so both tolerances allow an
  // error of one step.
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.2f);
  EXPECT_NEAR(p.position.z, 50, 1.1f);
}

TEST_F(ParticleTest, HitsAreReportedWithTheStruckObject) {
  SceneObject& target = world.create("Target");
  target.setPosition(vec3(0, 0, 20));
  target.add<BoxCollider>().size = vec3(4, 4, 1);
  SceneObject& body = world.create("Enemy");
  body.setPosition(vec3(0, 0, -20));
  body.add<Rigidbody>().isKinematic = true;
  // The collider sits on the child while the Rigidbody is on the parent, so the reported object
  // differs from the one carrying the collider.
  SceneObject& limb = world.create("Limb", &body);
  limb.add<SphereCollider>().radius = 1;

  ParticleEffect& e = gun(vec3(0));
  e.collision = true;
  auto& counter = e.object().add<HitCounter>();
  world.advance(1.0, 0.02f);
  ASSERT_GT(counter.notifications, 10);
  EXPECT_EQ(counter.struck.front(), "Target");
  ASSERT_FALSE(counter.first.empty());
  // The box is 1 thick and centred on z = 20, so its near face is at 19.5 with a normal pointing
  // back at the gun.
  EXPECT_NEAR(counter.first[0].intersection.z, 19.5f, 1e-2f);
  EXPECT_NEAR(counter.first[0].normal.z, -1, 1e-3f);

  // Turned around, the stream strikes the limb and names the body it belongs to.
  e.object().setEulerAngles(vec3(0, 180, 0));
  counter.struck.clear();
  world.advance(1.0, 0.02f);
  ASSERT_FALSE(counter.struck.empty());
  // The last entry is checked, since particles already in flight at the turn may still strike the
  // target first.
  EXPECT_EQ(counter.struck.back(), "Enemy");
  std::vector<ParticleHit> events;
  ParticleHit fixed[8];
  world.advance(0.1, 0.02f);
  EXPECT_EQ(e.collisionEvents(body, events), e.collisionEvents(body, std::span<ParticleHit>(fixed)));
}

}  // namespace
