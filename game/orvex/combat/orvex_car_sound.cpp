/*
 * Chooses between the engine and idle sounds on each frame by the length of the body's velocity,
 * so reversing, sliding and falling count as moving too.
 */
#include "game/orvex/combat/orvex_car_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_CarSound, engine::Behaviour, "Orvex_CarSound") {
  type.field("idleAudio", &Orvex_CarSound::idleAudio)
      .field("rb", &Orvex_CarSound::rb)
      .field("myAudio", &Orvex_CarSound::myAudio);
}

namespace {

constexpr float kIdleSpeed = 2;        // up to this the car idles
constexpr float kPitchPerSpeed = 0.6f / 20;  // engine pitch above 1 per m/s

}  // namespace

void Orvex_CarSound::onFirstFrame() { myAudio = object().get<engine::AudioSource>(); }

void Orvex_CarSound::onFrame() {
  if (!rb) return;
  const float speed = glm::length(rb->velocity());
  const bool moving = speed > kIdleSpeed;
  if (myAudio) {
    // At 10 m/s this gives 10 * 0.03 + 1 = 1.3. The pitch is left alone while the sound is muted.
    if (moving) myAudio->pitch = speed * kPitchPerSpeed + 1;
    myAudio->mute = !moving;
  }
  if (idleAudio) idleAudio->setActive(!moving);
}

}  // namespace orvex
