#include "kits/plane/aeroplane_audio.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void AeroplaneAudio::onFirstFrame() {}
void AeroplaneAudio::onFrame() {}

ENGINE_REGISTER(AeroplaneAudio, engine::Behaviour, "AeroplaneAudio") {
  type.field("windSource", &AeroplaneAudio::windSource)
      .field("engineSource", &AeroplaneAudio::engineSource)
      .field("engineMinPitch", &AeroplaneAudio::engineMinPitch)
      .field("engineMaxPitch", &AeroplaneAudio::engineMaxPitch)
      .field("engineMinVolume", &AeroplaneAudio::engineMinVolume)
      .field("engineMaxVolume", &AeroplaneAudio::engineMaxVolume)
      .field("windMaxSpeed", &AeroplaneAudio::windMaxSpeed)
      .field("windMaxVolume", &AeroplaneAudio::windMaxVolume);
}

}  // namespace kits
