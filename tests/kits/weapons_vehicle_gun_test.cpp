// The weapon kit's vehicle gun on real physics: the pace while its button is
// held, what a shot strikes (never its own vehicle, never a trigger volume),
// damage by name, and the flash, tracer and sound of each shot.

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "kits/weapons/vehicle_gun.hpp"

namespace {

using engine::vec3;
using engine::VirtualInput;

constexpr float kFrame = 0.02f;

class VehicleGunTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::InputSystem& input = engine::InputSystem::of(world);
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  // The vehicle: a 2 m box at the origin; the gun sits behind it and shoots
  // forward (+z) through it.
  engine::SceneObject& vehicle = world.create("Vehicle");
  engine::SceneObject& gunObject = world.create("Gun", &vehicle);
  kits::VehicleGun& gun = gunObject.add<kits::VehicleGun>();
  engine::AudioSource& source = gunObject.add<engine::AudioSource>();
  engine::SceneObject& flash = world.create("Flash", &gunObject);
  engine::SceneObject& tracer = world.create("Tracer", &gunObject);
  engine::SceneObject& target = world.create("Target");
  kits::DamageReceiver& receiver = target.add<kits::DamageReceiver>();

  VehicleGunTest() {
    VirtualInput::get().clear();
    vehicle.add<engine::BoxCollider>().size = vec3(2);
    auto& body = vehicle.add<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    gunObject.setLocalPosition(vec3(0, 0, -3));
    target.setPosition(vec3(0, 0, 20));
    target.add<engine::BoxCollider>().size = vec3(2);
    receiver.health = 1000;
    gun.damage = 10;
    gun.fireInterval = 0.1f;
    gun.flash = &flash;
    gun.tracer = &tracer;
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(4410, 1);
    gun.shotSound = clip;
    source.playOnAwake = false;
    frames(1);
  }
  ~VehicleGunTest() override { VirtualInput::get().clear(); }

  void frames(int n) { world.frames(n, kFrame); }
};

TEST_F(VehicleGunTest, FiresEveryIntervalWhileItsButtonIsHeld) {
  VirtualInput::get().press(gun.fireButton);
  frames(50);  // 1 s, the first shot at once
  VirtualInput::get().release(gun.fireButton);
  frames(25);
  EXPECT_EQ(gun.shotsFired(), 10);
  EXPECT_EQ(receiver.health, 1000 - 10 * 10);
}

TEST_F(VehicleGunTest, AHiddenGunDoesNotFire) {
  gunObject.setActive(false);
  VirtualInput::get().press(gun.fireButton);
  frames(20);
  EXPECT_EQ(gun.shotsFired(), 0);
}

TEST_F(VehicleGunTest, AShotPassesItsOwnVehicleAndTriggerVolumes) {
  engine::SceneObject& volume = world.create("Volume");
  volume.setPosition(vec3(0, 0, 10));
  auto& box = volume.add<engine::BoxCollider>();
  box.size = vec3(4);
  box.isTrigger = true;
  frames(1);
  EXPECT_EQ(gun.fire(), &target);
  EXPECT_EQ(receiver.health, 990);
}

TEST_F(VehicleGunTest, EachShotFlashesStretchesTheTracerToTheHitAndSounds) {
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_FALSE(tracer.activeSelf());
  gun.fire();
  EXPECT_TRUE(flash.activeSelf());
  EXPECT_TRUE(tracer.activeSelf());
  EXPECT_TRUE(source.isPlaying());
  // From the muzzle at z -3 to the target's near face at z 19.
  EXPECT_NEAR(tracer.localScale().z, 22, 1e-3);
  EXPECT_NEAR(tracer.position().z, 8, 1e-3);
  frames(3);
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_FALSE(tracer.activeSelf());
}

TEST_F(VehicleGunTest, AMissHitsNothingAndTheTracerRunsTheWholeRange) {
  target.setPosition(vec3(30, 0, 20));
  gun.range = 50;
  frames(1);
  EXPECT_EQ(gun.fire(), nullptr);
  EXPECT_EQ(receiver.health, 1000);
  EXPECT_NEAR(tracer.localScale().z, 50, 1e-3);
}

}  // namespace
