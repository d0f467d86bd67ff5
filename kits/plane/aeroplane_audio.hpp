#pragma once
// Sound of a plane: the engine's pitch and volume follow the throttle and the
// airspeed, the wind's volume and pitch follow the airspeed. Both sources loop.

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace kits {

class AeroplaneAudio : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> windSource, engineSource;
  float engineMinPitch = 0.6f, engineMaxPitch = 1.8f;
  float engineMinVolume = 0.3f, engineMaxVolume = 1.0f;
  float windMaxSpeed = 80;     // m/s at which the wind is loudest
  float windMaxVolume = 0.8f;

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace kits
