// The player car's engine sound: silent until the timer starts, the start sound
// once, and a pitch that follows the body's speed.

#include "engine/audio/audio_source.hpp"
#include "game/vont/vont_tank_sound.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"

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

}  // namespace
}  // namespace vont_test
