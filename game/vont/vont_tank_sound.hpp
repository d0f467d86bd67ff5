#pragma once
// The engine sound of a player car: silent until the level's timer starts (the
// manager's carAudio), then an engine-start sound once and an engine note whose
// pitch follows the car's speed. Ramming an enemy soldier faster than 10 knocks
// it down and hurts it by the car's speed. The manager's vehicle switch enables
// this behaviour on the car being driven and disables it on the one left behind.

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace vont {

class Vont_TankSound : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> myAudio;
  float minPitch = 0, maxPitch = 0;
  float minVelocity = 0, maxVelocity = 0;
  engine::SoundClipRef engineStartSound;
  bool engineStart = true;

  // Speed (km/h) above which ramming an "Enemy" counts.
  static constexpr float kRamSpeed = 10;

  void onFirstFrame() override;
  void onFrame() override;
  void onCollision(const engine::Collision& collision) override;

 private:
  void startEngine(engine::AudioSource& source);
};

}  // namespace vont
