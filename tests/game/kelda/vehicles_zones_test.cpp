// Kelda's vehicle behaviours: the water zone that sinks the first named vehicle
// only, the crash into "Destroy", the car's engine sound and ramming with a real
// car, the cargo plane's doors and gear, and the launch effect with its splash.

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/anim/legacy_animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded.hpp"
#include "game/kelda/vehicles/c17_controller.hpp"
#include "game/kelda/vehicles/kelda_c17_controller.hpp"
#include "game/kelda/vehicles/kelda_destroy.hpp"
#include "game/kelda/vehicles/kelda_fx_splash.hpp"
#include "game/kelda/vehicles/kelda_launch_effect.hpp"
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"
#include "game/kelda/vehicles/kelda_water_script.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/kelda/combat_scene.hpp"
#include "tests/kits/kit_builders.hpp"

namespace kelda_test {
namespace {

// Steps a small simulated world and checks what the vehicle components left behind. The fixtures
// build their objects before the first frame, so a test only sets a few fields, runs frames or
// seconds and reads the result. Water and crash cases drop boxes onto slabs and read the loss from
// the manager, which the ZoneTest constructor calls up before a zone exists. The car cases use the
// kit's car, the plane cases run once for each plane class, and the launch cases follow the
// objects thrown under the launcher.
class ZoneTest : public KeldaScene {
 protected:
  ZoneTest() { manager(); }

  // A body named `name` dropped onto `zone` from just above it.
  SceneObject& dropOnto(const SceneObject& zone, const std::string& name, float x) {
    SceneObject& v = world.create(name);
    // The position is relative to the zone. With both boxes centred and 1 high, the body's
    // underside starts at 1.1 and the slab's top is at 0.5, so it falls 0.6 before contact.
    v.setPosition(zone.position() + vec3(x, 1.6f, 0));
    v.add<engine::Rigidbody>();
    v.add<engine::BoxCollider>().size = vec3(2, 1, 4);
    return v;
  }
  // A box 40 by 40 and 1 thick, without a Rigidbody. Its top lies 0.5 above its position.
  SceneObject& slab(const std::string& name) {
    SceneObject& z = world.create(name);
    z.add<engine::BoxCollider>().size = vec3(40, 1, 40);
    return z;
  }
};

TEST_F(ZoneTest, TwoVehiclesInTheWaterMakeOneBlastAndOneLoss) {
  SceneObject& water = slab("Water");
  auto& zone = water.add<kelda::Kelda_WaterScript>();
  zone.blast = makeTemplate("Splash");
  frames(1);
  // `once` starts true and is spent by the first vehicle that counts, so the test can tell an
  // unused zone from one that has fired.
  ASSERT_TRUE(zone.once);
  // At -5 and 5 the two bodies, each 2 wide, are 8 apart, so they land on the water without
  // touching each other.
  dropOnto(water, "Ford_Mustang", -5);
  dropOnto(water, "Police_Robot", 5);
  // Stops on the first frame that shows the blast and gives up after 100 frames, so `touched` is
  // the time of the first contact to within a frame.
  for (int i = 0; i < 100 && named("Splash").empty(); ++i) frames(1);
  const double touched = world.time.time;
  EXPECT_FALSE(zone.once);
  // Just short of the two seconds between contact and loss: the blast must still be there and the
  // level still running.
  seconds(1.9);  // both vehicles lie in the water now
  ASSERT_EQ(named("Splash").size(), 1u);
  EXPECT_FALSE(manager().levelEnded());
  // Measured from `touched`, not from the last step, so rounding to whole frames does not add up.
  // The delay is held between 1.9 and 2.05 s.
  seconds(touched + 2.05 - world.time.time);
  EXPECT_TRUE(manager().levelEnded());
  EXPECT_TRUE(named("Splash").empty());
  // A third vehicle meets a zone whose `once` is spent: no new blast appears and no "DestroyBlast"
  // call is left waiting.
  dropOnto(water, "Nissan_GTR", 0);
  seconds(3);
  EXPECT_TRUE(named("Splash").empty());
  EXPECT_FALSE(zone.isInvoking("DestroyBlast"));
}

TEST_F(ZoneTest, OnlyThePlayersNamedVehiclesSink) {
  SceneObject& water = slab("Water");
  auto& zone = water.add<kelda::Kelda_WaterScript>();
  zone.blast = makeTemplate("Splash");
  // The name is not one the zone reacts to. Three seconds is longer than the delay to a loss, and
  // `once` staying true shows that the contact did not use the zone up.
  dropOnto(water, "TrafficCar", 0);
  seconds(3);
  EXPECT_TRUE(zone.once);
  EXPECT_TRUE(named("Splash").empty());
  EXPECT_FALSE(manager().levelEnded());
}

// A real car rolls onto the water on its wheels: its body never touches the zone, so only the
// zone's surface volume tells that it is in the water.
class WaterSurfaceTest : public ZoneTest, public testing::WithParamInterface<bool> {};

TEST_P(WaterSurfaceTest, ACarOnItsWheelsSinksOnlyThroughTheSurfaceVolume) {
  const bool surface = GetParam();
  SceneObject& water = slab("Water");
  if (surface) {
    auto& top = water.add<engine::BoxCollider>();
    top.isTrigger = true;
    // Centred 1 above the object and 1 high, the trigger fills the space from 0.5 to 1.5, right on
    // top of the solid box. A car held up by its wheels is inside it.
    top.size = vec3(40, 1, 40);
    top.center = vec3(0, 1, 0);
  }
  auto& zone = water.add<kelda::Kelda_WaterScript>();
  zone.blast = makeTemplate("Splash");
  kits::CarController& car = kit_build::placeCar(world, kit_build::carTree("Ford_Mustang"), vec3(0, 1.2f, 0));
  seconds(3);
  // Guards the premise: had the body dropped onto the solid box, the case without the trigger
  // would no longer test what it claims.
  ASSERT_GT(car.object().position().y, 0.7f) << "the car stands on its wheels";
  // The parameter is also the expected result: lost with the trigger, still running without it.
  EXPECT_EQ(manager().levelEnded(), surface);
}

INSTANTIATE_TEST_SUITE_P(Zones, WaterSurfaceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? std::string("WithTheSurfaceVolume") : std::string("TheSolidZoneAlone");
                         });

TEST_F(ZoneTest, AVehicleCrashingIntoDestroyLosesTheLevel) {
  SceneObject& rocks = slab("Rocks");
  SceneObject& ground = slab("Ground");
  // Slabs reach 20 to each side, so moving this one by 100 leaves 60 between them and the first
  // car touches only the untagged ground.
  ground.setPosition(vec3(100, 0, 0));
  rocks.tag = "Destroy";
  // The harmless landing has to come first. Both cars report to the same manager, and after a loss
  // there would be nothing left to check here.
  dropOnto(ground, "Car", 0).add<kelda::Kelda_Destroy>();
  seconds(1);
  EXPECT_FALSE(manager().levelEnded());
  dropOnto(rocks, "Car", 0).add<kelda::Kelda_Destroy>();
  seconds(1);
  EXPECT_TRUE(manager().levelEnded());
}

// A real car on flat ground with Kelda's engine sound, driven by the manager.
class CarSoundTest : public KeldaScene {
 protected:
  CarSoundTest() {
    kit_build::flatGround(world);
    manager().activePlayer = &car.object();
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(44100, 1);
    sound.engineStartSound = clip;
    // Pitch 1 to 2 over speeds up to 20 gives 1 + speed / 20, which is what the speed cases below
    // rely on.
    sound.minPitch = 1;
    sound.maxPitch = 2;
    sound.maxVelocity = 20;
    sound.directionalArrow = &arrow;
    // Switched off here so that finding it active later proves the controller turned it on. The
    // same goes for `playOnAwake` and the playing sound.
    arrow.setActive(false);
    engineSound.playOnAwake = false;
  }

  // Members are built in the order they are declared, and the next two attach themselves to this
  // car, so it must stay first.
  kits::CarController& car = kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
  engine::AudioSource& engineSound = car.object().add<engine::AudioSource>();
  kelda::Kelda_VehicleSoundController& sound = car.object().add<kelda::Kelda_VehicleSoundController>();
  SceneObject& arrow = world.create("Arrow");
};

TEST_F(CarSoundTest, TheCarIsSilentUntilTheTimerRunsThenStartsOnceAndItsPitchFollowsItsSpeed) {
  frames(2);
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_FALSE(engineSound.enabled());
  manager().carAudio = true;
  frames(1);
  EXPECT_TRUE(engineSound.enabled());
  // `engineStart` drops to false once the start sound has been played, while `carAudio` goes on
  // deciding each frame whether the source is enabled.
  EXPECT_FALSE(sound.engineStart);
  EXPECT_TRUE(engineSound.isPlaying());
  manager().carAudio = false;
  frames(1);
  EXPECT_FALSE(engineSound.enabled());

  struct Case {
    // 10 gives 1 + 10/20 = 1.5 and 30 gives 2.5: the pitch runs on past `maxPitch` when the car is
    // faster than `maxVelocity`.
    float speed, pitch;
  } cases[] = {{10, 1.5f}, {30, 2.5f}};
  for (const Case& c : cases) {
    car.object().get<engine::Rigidbody>()->setVelocity(vec3(0, 0, c.speed));
    // A single frame, so the car has little time to lose speed. The 0.05 allowed on the pitch
    // equals a speed error of 1.
    world.frame(kDt);
    EXPECT_NEAR(engineSound.pitch, c.pitch, 0.05f) << c.speed;
  }
}

struct RamCase {
  float speed;  // km/h
  bool hits;
};

TEST_F(CarSoundTest, RammingAGroundedShooterAtTenDoesNothingAndAt30HurtsItByTheSpeed) {
  frames(50);  // the car settles on its wheels
  for (const RamCase& c : {RamCase{10, false}, RamCase{30, true}}) {
    SCOPED_TRACE(testing::Message() << c.speed);
    // The same car serves both cases, so it is stopped and given 20 frames to settle before the
    // next soldier is placed ahead of it.
    car.object().get<engine::Rigidbody>()->setVelocity(vec3(0));
    frames(20);
    SceneObject& enemy = world.create("Soldier");
    enemy.tag = "Enemy";
    // The soldier's box is 0.2 thick, so its near face is about 2.12 ahead of the car's position,
    // close enough to be reached within the three frames below.
    enemy.setPosition(car.object().position() + car.object().forward() * 2.22f + vec3(0, 0.5f, 0));
    enemy.add<engine::BoxCollider>().size = vec3(2, 1, 0.2f);
    enemy.add<engine::Animator>().controller = controller({}, {}, {"HitByCar"});
    auto& shooter = enemy.add<kelda::Kelda_EnemyFireGrounded>();
    shooter.enemyHealth = 100;
    frames(1);
    // Speeds in the table are km/h and the body wants m/s: 30 becomes about 8.33.
    car.object().get<engine::Rigidbody>()->setVelocity(car.object().forward() * (c.speed / 3.6f));
    frames(3);
    // A hit costs as much health as the speed in km/h, so 30 leaves about 70 of 100, while at 10
    // the health must be untouched.
    if (c.hits)
      EXPECT_NEAR(shooter.enemyHealth, 100 - c.speed, 0.5f);
    else
      EXPECT_FLOAT_EQ(shooter.enemyHealth, 100);
    // Removed at once, or the next case would start with this soldier still in front of the car.
    world.destroyImmediate(enemy);
  }
}

// The cargo plane under either of its names.
template <class Plane>
class CargoPlaneTest : public KeldaScene {
 protected:
  CargoPlaneTest() {
    auto clip = std::make_shared<engine::AnimClip>();
    clip->name = "RampDoorsOpen";
    clip->length = 2;
    doors.playAutomatically = false;
    doors.clips = {clip};
    gear.controller = controller({"GearUp", "GearDown"});
    plane.LocalAnimator = &gear;
    plane.RampDoors = &doors;
  }
  SceneObject& planeObject = world.create("CargoPlane");
  engine::Animator& gear = planeObject.add<engine::Animator>();
  engine::LegacyAnimation& doors = planeObject.add<engine::LegacyAnimation>();
  // Declared after the animator and the doors, so both are already on the object when the plane is
  // added.
  Plane& plane = planeObject.add<Plane>();
};

using CargoPlanes = ::testing::Types<kelda::Kelda_C17Controller, kelda::C17Controller>;
TYPED_TEST_SUITE(CargoPlaneTest, CargoPlanes);

TYPED_TEST(CargoPlaneTest, ClosingRightAfterOpeningRunsTheDoorsBackFromFullyOpen) {
  this->frames(1);
  this->plane.OpenDoors();
  this->frames(10);
  engine::LegacyAnimation::State* ramp = this->doors.state("RampDoorsOpen");
  ASSERT_TRUE(ramp);
  // The ramp must be partly open, well short of its 2 s length. Otherwise the jump to 2 below
  // could be mistaken for ordinary playback.
  ASSERT_GT(ramp->time, 0.1f);
  ASSERT_LT(ramp->time, 1.0f);
  this->plane.CloseDoors();
  EXPECT_EQ(ramp->speed, -1);
  EXPECT_NEAR(ramp->time, 2, 1e-4);
  EXPECT_TRUE(this->doors.isPlaying("RampDoorsOpen"));
}

TYPED_TEST(CargoPlaneTest, TheDemoLandsAndTakesOffEveryFiveSeconds) {
  this->plane.DemoStart = true;
  this->frames(1);
  EXPECT_TRUE(this->gear.getBool("GearDown"));
  EXPECT_FALSE(this->gear.getBool("GearUp"));
  EXPECT_EQ(this->doors.state("RampDoorsOpen")->speed, 1);
  // This wait and the next end just after 5 and 10 s, so each lands right behind a switch: first
  // to take-off, then back to landing.
  this->seconds(5.05);
  EXPECT_TRUE(this->gear.getBool("GearUp"));
  EXPECT_FALSE(this->gear.getBool("GearDown"));
  EXPECT_EQ(this->doors.state("RampDoorsOpen")->speed, -1);
  this->seconds(5);
  EXPECT_TRUE(this->gear.getBool("GearDown"));
}

class LaunchEffectTest : public KeldaScene {
 protected:
  LaunchEffectTest() {
    floor();
    launcher.setPosition(vec3(0, 5, 0));
    effect.thrust = 300;
    effect.Dir = vec3(0, 0, 1);
    effect.Anim = &intro;
    // Both templates share this setup. The renderer is disabled in it, so an enabled one on the
    // thrown copy is the launch's doing.
    auto launched = [](SceneObject& root) {
      root.add<engine::Rigidbody>();
      root.add<engine::SphereCollider>().radius = 0.3f;
      root.add<engine::MeshRenderer>().setEnabled(false);
      root.add<kelda::Kelda_FxSplash>();
    };
    effect.FxPrefabLOW = makeTemplate("LowQuality", launched);
    effect.FxPrefabHIGH = makeTemplate("HighQuality", launched);
  }
  // Also runs when a failed ASSERT ends a test between the slow and the normal launch, where the
  // scale would otherwise stay at 0.5.
  ~LaunchEffectTest() override { world.time.timeScale = 1; }

  SceneObject& launcher = world.create("Launcher");
  kelda::Kelda_LaunchEffect& effect = launcher.add<kelda::Kelda_LaunchEffect>();
  SceneObject& intro = world.create("Intro");
};

TEST_F(LaunchEffectTest, TheIntroGoesAfter2Point5SecondsAndASlowLaunchLeavesTheGameAtHalfSpeed) {
  seconds(2.45);
  EXPECT_TRUE(intro.activeSelf());
  seconds(0.1);
  EXPECT_FALSE(intro.activeSelf());

  effect.LaunchSlow(1);
  EXPECT_EQ(world.time.timeScale, 0.5f);
  ASSERT_EQ(launcher.childCount(), 1u);
  SceneObject& thrown = *launcher.child(0);
  EXPECT_EQ(thrown.name, "HighQuality");
  // Read before another frame runs, while the copy still sits exactly at the launcher.
  EXPECT_NEAR(glm::length(thrown.localPosition()), 0, 1e-4);
  EXPECT_TRUE(thrown.get<engine::MeshRenderer>()->enabled());
  // The argument picks the template, 1 for high and 0 for low. The first copy is still a child, so
  // this one is found at index 1.
  effect.LaunchNormal(0);
  EXPECT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(launcher.child(1)->name, "LowQuality");
}

TEST_F(LaunchEffectTest, TheLaunchedObjectSplashesOnItsFirstContactAndIsGoneTwoSecondsLater) {
  effect.LaunchNormal(0);
  SceneObject& thrown = *launcher.child(0);
  auto* splash = thrown.get<kelda::Kelda_FxSplash>();
  // Both effects are hung on the thrown object after the launch but before its next frame, so they
  // are in place at the first contact.
  splash->Ps_Splash = &world.create("Splash", &thrown).add<engine::ParticleEffect>();
  splash->Ps_Splash->playOnAwake = false;
  // Stopped by hand as well, so that a playing splash can only mean contact.
  splash->Ps_Splash->stop();
  splash->Ps_Trail = &world.create("Trail", &thrown).add<engine::ParticleEffect>();
  double touched = -1;
  for (int i = 0; i < 300 && touched < 0; ++i) {
    frames(1);
    if (splash->Ps_Splash->isPlaying()) touched = world.time.time;
  }
  ASSERT_GT(touched, 0) << "the object reached the floor";
  EXPECT_FALSE(thrown.get<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(splash->Ps_Trail->isPlaying());
  // Longer than the two seconds the object has left after contact, so the launcher must have lost
  // its child by then.
  seconds(2.5);
  EXPECT_EQ(launcher.childCount(), 0u);
}

}  // namespace
}  // namespace kelda_test
