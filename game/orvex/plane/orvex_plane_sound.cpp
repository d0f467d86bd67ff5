/*
 * Engine sound that rises and falls with speed: four tuning fields form one line, checked when
 * registered and read again every frame to set the audio source's pitch.
 */
#include "game/orvex/plane/orvex_plane_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/speed_pitch.hpp"

namespace orvex {

namespace {

common::SpeedPitch line(const Orvex_PlaneSound& s) { return {s.minPitch, s.maxPitch, s.minVelocity, s.maxVelocity}; }

}  // namespace

ENGINE_REGISTER(Orvex_PlaneSound, engine::Behaviour, "Orvex_PlaneSound") {
  using S = Orvex_PlaneSound;
  type.field("rb", &S::rb)
      .field("minPitch", &S::minPitch)
      .field("maxPitch", &S::maxPitch)
      .field("minVelocity", &S::minVelocity)
      .field("maxVelocity", &S::maxVelocity)
      .field("myAudio", &S::myAudio);
  type.check([](const S& s) { return line(s).problem(); });
}

void Orvex_PlaneSound::onFirstFrame() { myAudio = object().get<engine::AudioSource>(); }

void Orvex_PlaneSound::onFrame() {
  const common::SpeedPitch pitch = line(*this);
  // The fields are public and may change after registration, so the line is tested again before
  // use; when anything is missing the source keeps its last pitch.
  if (!myAudio || !rb || !pitch.valid()) return;
  myAudio->pitch = pitch.at(glm::length(rb->velocity()));
}

}  // namespace orvex
