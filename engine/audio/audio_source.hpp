#pragma once
// A sound source on a scene object: one clip that it plays (once or looping),
// any number of one-shot clips on top, and the volume, pitch and mute that
// apply to all of them. Disabling the source, or deactivating its object,
// stops it; muting keeps it playing unheard. With `spatial` set it sounds from
// its object's position, attenuated between minDistance and maxDistance.

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  SoundClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays its clip whenever it becomes active and enabled
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 500;

  // Starts `clip` from the beginning (restarts it if playing). Does nothing
  // while the source is not active and enabled or has no clip.
  void play();
  // Plays `oneShot` once beside the main clip, scaled by `volumeScale`.
  void playOneShot(const SoundClipRef& oneShot, float volumeScale = 1);
  void playOneShotClip(SoundClipRef oneShot) { playOneShot(oneShot, 1); }
  void stop();  // the main clip and every one-shot
  void pause();
  void unPause();
  // The main clip or a one-shot is sounding (or paused).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class AudioSystem;
  // The slot of the main voice in the audio system; a copy gets its own.
  struct Slot {
    uint32_t index = 0;  // 0: none
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  Slot slot_;
  bool paused_ = false;
  AudioSystem& system() const;
};

}  // namespace engine
