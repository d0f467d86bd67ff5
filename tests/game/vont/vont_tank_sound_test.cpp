// The player car's engine sound: silent until the timer starts, the start sound
// once, and a pitch that follows the body's speed; in free roam the player comes
// from whichever manager is in the world; ramming enemy soldiers with a real car.

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/vont_tank_sound.hpp"
#include "kits/common/active_player.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"
#include "tests/kits/kit_builders.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using engine::vec3;

class TankSoundTest : public VontMissionScene {
 protected:
  engine::SceneObject& car = solid(Kind::car, "Car", vec3(0), "Player");
  engine::AudioSource& engineSound = car.add<engine::AudioSource>();
  vont::Vont_TankSound& tank = car.add<vont::Vont_TankSound>();

  TankSoundTest() {
    engineSound.playOnAwake = false;
    tank.minPitch = 1;
    tank.maxPitch = 2;
    tank.minVelocity = 0;
    tank.maxVelocity = 20;
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(44100, 1);
    tank.engineStartSound = clip;
    level(2, {&car});
  }
};

TEST_F(TankSoundTest, TheCarIsSilentUntilTheInstructionsCloseThenTheStartSoundPlaysOnce) {
  start(0);
  frames(2);
  EXPECT_FALSE(engineSound.enabled());
  EXPECT_TRUE(tank.engineStart);
  ui->finishTyping();
  ui->CloseMissionDialog();
  frames(1);
  EXPECT_TRUE(engineSound.enabled());
  EXPECT_FALSE(tank.engineStart);
  EXPECT_TRUE(engineSound.isPlaying());
  // Off again and back on: no second start sound.
  manager->carAudio = false;
  frames(1);
  EXPECT_FALSE(engineSound.enabled());
  manager->carAudio = true;
  frames(1);
  EXPECT_TRUE(engineSound.enabled());
  EXPECT_FALSE(engineSound.isPlaying());
}

TEST_F(TankSoundTest, PitchMapsTheSpeedRangeOntoThePitchRange) {
  struct Case {
    float speed, pitch;
  } cases[] = {{0, 1}, {10, 1.5f}, {20, 2}, {30, 2.5f}};
  start(0);
  for (const Case& c : cases) {
    car.get<engine::Rigidbody>()->setVelocity(vec3(0, 0, c.speed));
    frames(1);
    EXPECT_NEAR(engineSound.pitch, c.pitch, 1e-3) << c.speed;
  }
}

// A world of real physics with a real car on flat ground and no Vont manager.
class TankCarWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  TankCarWorld() {
    engine::VirtualInput::get().clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(44100, 1);
    tank.engineStartSound = clip;
    tank.minPitch = 1;
    tank.maxPitch = 2;
    tank.maxVelocity = 20;
    engineSound.playOnAwake = false;
  }
  ~TankCarWorld() override { engine::VirtualInput::get().clear(); }

  void frames(int n) { world.frames(n, kFrame); }

  engine::World world;
  kits::CarController& car = kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
  engine::AudioSource& engineSound = car.object().add<engine::AudioSource>();
  vont::Vont_TankSound& tank = car.object().add<vont::Vont_TankSound>();
};

// The free-roam manager's share that the kits see: it names the active player.
class FreeRoamPlayerSource : public engine::Behaviour, public kits::ActivePlayerSource {
 public:
  engine::Ref<engine::SceneObject> player;
  engine::SceneObject* activePlayerObject() override { return player.get(); }
};

enum class FreeRoamPlayer { none, thisCar, otherCarWithSound, otherCarSilent, robot };

struct FreeRoamCase {
  const char* name;
  FreeRoamPlayer player;
  bool ownSoundOn;     // the tank car's own sound source afterwards
  bool playerSoundOn;  // the player's sound source afterwards (when it has one)
  bool startSound;     // the start sound was played (engineStart cleared)
};

void PrintTo(const FreeRoamCase& c, std::ostream* os) {
  *os << c.name << ": own sound " << (c.ownSoundOn ? "on" : "off") << ", player's sound "
      << (c.playerSoundOn ? "on" : "off") << (c.startSound ? ", start sound played" : "");
}

class TankSoundFreeRoam : public TankCarWorld, public ::testing::WithParamInterface<FreeRoamCase> {};

TEST_P(TankSoundFreeRoam, TheActivePlayerOfTheWorldsManagerDecides) {
  const FreeRoamCase& c = GetParam();
  ASSERT_EQ(vont::Vont_GameManager::instance.get(), nullptr);
  auto& source = world.create("FreeRoam").add<FreeRoamPlayerSource>();
  engine::AudioSource* playerSound = nullptr;
  switch (c.player) {
    case FreeRoamPlayer::none:
      break;
    case FreeRoamPlayer::thisCar:
      source.player = &car.object();
      playerSound = &engineSound;
      break;
    case FreeRoamPlayer::otherCarWithSound:
    case FreeRoamPlayer::otherCarSilent: {
      auto& other = kit_build::placeCar(world, kit_build::carTree("OtherCar"), vec3(10, 0, 0));
      if (c.player == FreeRoamPlayer::otherCarWithSound) {
        playerSound = &other.object().add<engine::AudioSource>();
        playerSound->playOnAwake = false;
        playerSound->setEnabled(false);
      }
      source.player = &other.object();
      break;
    }
    case FreeRoamPlayer::robot: {
      auto& robot = world.create("Robot");
      robot.add<engine::AudioSource>().playOnAwake = false;
      source.player = &robot;
      break;
    }
  }
  if (c.player == FreeRoamPlayer::thisCar) engineSound.setEnabled(false);
  frames(2);
  EXPECT_EQ(engineSound.enabled(), c.ownSoundOn);
  if (playerSound) {
    EXPECT_EQ(playerSound->enabled(), c.playerSoundOn);
  }
  EXPECT_EQ(tank.engineStart, !c.startSound);
  EXPECT_EQ(engineSound.isPlaying(), c.startSound) << "the start sound plays on the tank car's own source";
  // Later frames never play it again.
  frames(60);
  EXPECT_EQ(tank.engineStart, !c.startSound);
}

INSTANTIATE_TEST_SUITE_P(
    Players, TankSoundFreeRoam,
    ::testing::Values(FreeRoamCase{"NoPlayer", FreeRoamPlayer::none, true, false, false},
                      FreeRoamCase{"ThisCar", FreeRoamPlayer::thisCar, true, true, true},
                      FreeRoamCase{"OtherCarWithSound", FreeRoamPlayer::otherCarWithSound, true, true, true},
                      FreeRoamCase{"OtherCarWithoutSound", FreeRoamPlayer::otherCarSilent, false, false, false},
                      FreeRoamCase{"Robot", FreeRoamPlayer::robot, true, false, false}),
    testing_support::ByName());

// An enemy soldier's animation: "Knocked" once the trigger "HitByCar" is set.
engine::AnimControllerRef enemyAnimation() {
  auto c = std::make_shared<engine::AnimController>();
  c->parameters = {{"HitByCar", engine::AnimParameter::Type::trigger, 0}};
  engine::AnimLayerInfo layer;
  layer.states = {{"Standing", nullptr, 1}, {"Knocked", nullptr, 1}};
  layer.transitions.push_back({-1, 1, {{0, engine::AnimCondition::Kind::trigger, 0}}, 0, -1});
  c->layers.push_back(layer);
  return c;
}

struct RamCase {
  float speed;  // km/h along the car's forward axis (negative: reversing)
  const char* tag;
  bool hits;
};

void PrintTo(const RamCase& c, std::ostream* os) {
  *os << c.speed << " km/h into \"" << c.tag << "\": " << (c.hits ? "hits" : "no hit");
}

class TankSoundRamming : public TankCarWorld, public ::testing::WithParamInterface<RamCase> {};

TEST_P(TankSoundRamming, AnEnemyRammedFasterThanTenIsKnockedDownAndHurtByTheSpeed) {
  const RamCase& c = GetParam();
  frames(50);  // the car settles on its wheels
  auto* body = car.object().get<engine::Rigidbody>();
  ASSERT_NEAR(car.speed(), 0, 0.1);
  ASSERT_TRUE(car.grounded());

  // The soldier stands 2 cm clear of the bumper on the side the car drives to,
  // so the first physics step brings them together at the speed given.
  const float side = c.speed < 0 ? -1.0f : 1.0f;
  auto& enemy = world.create("Soldier");
  enemy.tag = c.tag;
  enemy.setPosition(car.object().position() + car.object().forward() * (side * 2.22f) + vec3(0, 0.5f, 0));
  enemy.add<engine::BoxCollider>().size = vec3(2, 1, 0.2f);
  auto& animator = enemy.add<engine::Animator>();
  animator.controller = enemyAnimation();
  auto& grounded = enemy.add<vont::Vont_EnemyFireGrounded>();
  grounded.enemyHealth = 100;
  frames(1);

  body->setVelocity(car.object().forward() * (c.speed / 3.6f));
  frames(3);
  EXPECT_LT(std::abs(car.speed()), std::abs(c.speed) / 2) << "the car ran into the soldier";
  if (c.hits) {
    EXPECT_EQ(animator.currentState(), "Knocked");
    // The damage is the speed the car reads at the contact: the speed given,
    // less what rolling resistance and engine braking took in the step before
    // it (under half a km/h).
    EXPECT_NEAR(grounded.enemyHealth, 100 - c.speed, 0.5f);
  } else {
    EXPECT_EQ(animator.currentState(), "Standing");
    EXPECT_FLOAT_EQ(grounded.enemyHealth, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TankSoundRamming,
                         ::testing::Values(RamCase{9, "Enemy", false}, RamCase{10, "Enemy", false}, RamCase{10.5f, "Enemy", true},
                                           RamCase{30, "Enemy", true}, RamCase{-30, "Enemy", false},
                                           RamCase{30, "EnemyTerrorist", false}, RamCase{30, "Untagged", false}),
                         [](const ::testing::TestParamInfo<RamCase>& p) {
                           std::string name = std::to_string(static_cast<int>(p.param.speed * 10)) + p.param.tag;
                           for (char& ch : name)
                             if (ch == '-') ch = 'm';
                           return name;
                         });

}  // namespace
}  // namespace vont_test
