/*
 * Guards the calls on a sound source and passes them to the audio system of its world, which owns
 * the voices. The source itself only remembers whether it is paused, so that repeated pause or
 * unpause calls do nothing. Activation and deactivation start and stop it through the same public
 * methods.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/data/registry.hpp"

namespace engine {

AudioSystem& AudioSource::system() const { return AudioSystem::of(world()); }

void AudioSource::play() {
  if (!attached() || !isActiveAndEnabled()) return;
  // If this stayed set, a pause() after the restart would return early and leave the sound
  // running.
  paused_ = false;
  system().play(*this);
}

void AudioSource::playOneShot(const SoundClipRef& oneShot, float volumeScale) {
  if (!attached() || !isActiveAndEnabled() || !oneShot) return;
  system().playOneShot(*this, oneShot, volumeScale);
}

void AudioSource::stop() {
  if (!attached()) return;
  paused_ = false;
  system().stop(*this);
}

void AudioSource::pause() {
  if (!attached() || paused_) return;
  paused_ = true;
  system().setPaused(*this, true);
}

void AudioSource::unPause() {
  if (!attached() || !paused_) return;
  paused_ = false;
  system().setPaused(*this, false);
}

bool AudioSource::isPlaying() const { return attached() && system().isPlaying(*this); }

float AudioSource::time() const { return attached() ? system().time(*this) : 0.0f; }

void AudioSource::onActivate() {
  // Without the clip test, play() would make the audio system create a voice with nothing to
  // sound.
  if (playOnAwake && clip) play();
}

// Works only while the source is still attached, since stop() returns early otherwise.
void AudioSource::onDeactivate() { stop(); }

ENGINE_REGISTER(AudioSource, engine::Behaviour, "AudioSource") {
  type.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .method("Play", &AudioSource::play)
      .method("PlayOneShot", &AudioSource::playOneShotClip)
      .method("Stop", &AudioSource::stop)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause);
}

}  // namespace engine
