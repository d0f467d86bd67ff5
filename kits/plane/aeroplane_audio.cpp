/*
 * Starts both sources looping on the first frame, then sets their pitch and volume each frame from
 * the plane's throttle and forward speed.
 */
#include "kits/plane/aeroplane_audio.hpp"

#include <algorithm>

#include "engine/data/registry.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace kits {

void AeroplaneAudio::onFirstFrame() {
  for (engine::AudioSource* s : {engineSource.get(), windSource.get()})
    if (s) {
      s->loop = true;
      // A source that is already playing is left to run on.
      if (!s->isPlaying()) s->play();
    }
}

void AeroplaneAudio::onFrame() {
  auto* plane = object().getInParent<AeroplaneController>();
  if (!plane) return;
  const float speed = std::clamp(plane->forwardSpeed() / std::max(1.0f, windMaxSpeed), 0.0f, 1.0f);
  if (auto* e = engineSource.get()) {
    // Throttle outweighs airspeed: full throttle at a standstill gives 0.7, so the default pitch
    // is 0.6 + 1.2 * 0.7 = 1.44.
    const float drive = std::clamp(plane->throttle * 0.7f + speed * 0.3f, 0.0f, 1.0f);
    e->pitch = engineMinPitch + (engineMaxPitch - engineMinPitch) * drive;
    e->volume = engineMinVolume + (engineMaxVolume - engineMinVolume) * drive;
  }
  if (auto* w = windSource.get()) {
    // Squared, so the wind stays faint at low speed: half of windMaxSpeed gives a quarter of the
    // volume, 0.2 by default.
    w->volume = windMaxVolume * speed * speed;
    w->pitch = 0.8f + 0.5f * speed;
  }
}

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
