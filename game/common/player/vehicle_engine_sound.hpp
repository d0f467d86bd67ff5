#pragma once
// What the engine-sound behaviours of the player cars share: the engine note
// whose pitch follows the car's speed, the engine-start sound played once when
// the car's sound is first switched on, and ramming: an "Enemy" hit by the car
// faster than 10 gets the trigger "HitByCar" and loses health equal to the
// car's speed, when it is the game's grounded enemy. Each game says when the
// car's sound is on and which enemy it rams.

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"

namespace common {

class VehicleEngineSound : public engine::Behaviour {
 public:
  // Speed (km/h) above which ramming an "Enemy" counts.
  static constexpr float kRamSpeed = 10;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> myAudio;
  float minPitch = 0, maxPitch = 0;
  float minVelocity = 0, maxVelocity = 0;
  engine::SoundClipRef engineStartSound;
  bool engineStart = true;  // the start sound is still to come

  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;

 protected:
  VehicleEngineSound() = default;
  VehicleEngineSound(const VehicleEngineSound&) = default;

  // Switches `source` on and plays the start sound the first time.
  void startEngine(engine::AudioSource& source);
  // The note's pitch for the body's speed: linear, not clamped.
  void followSpeed();
  // Hurts a rammed "Enemy" by `damage` when it is the game's grounded enemy.
  virtual void hurtRammed(engine::SceneObject& enemy, float damage) = 0;
};

}  // namespace common
