#pragma once
// The Orvex plane's engine note: every frame the sound source's pitch follows
// the rigid body's speed along the line from (minVelocity, minPitch) to
// (maxVelocity, maxPitch), beyond both ends too.

#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace orvex {

class Orvex_PlaneSound : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  float minPitch = 0, maxPitch = 0;
  float minVelocity = 0, maxVelocity = 0;
  engine::Ref<engine::AudioSource> myAudio;  // taken on the first frame

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace orvex
