#pragma once
// What the audio system asks of a sound output: buffers made from clips and
// voices that play them. Two backends exist: OpenAL Soft on a real device, and
// a silent one that keeps the same state (play cursors, gains, pitches) for
// headless runs and tests.

#include <cstdint>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/math.hpp"

namespace engine {

using BufferId = uint32_t;  // 0: no buffer
using VoiceId = uint32_t;   // 0: no voice

struct VoiceSettings {
  float gain = 1;   // already multiplied by the source's volume and mute
  float pitch = 1;  // playback rate; at or below 0 the voice holds still
  bool loop = false;
  bool spatial = false;  // false: plays beside the listener, unattenuated
  vec3 position{0};
  float minDistance = 1;
  float maxDistance = 500;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  virtual BufferId upload(const SoundClip& clip) = 0;
  virtual void release(BufferId buffer) = 0;

  virtual VoiceId createVoice() = 0;
  virtual void destroyVoice(VoiceId voice) = 0;
  // Starts `buffer` from `offsetSeconds`.
  virtual void play(VoiceId voice, BufferId buffer, float offsetSeconds) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void configure(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual bool playing(VoiceId voice) const = 0;  // started, not stopped, not run out (paused counts)
  virtual float cursor(VoiceId voice) const = 0;  // seconds into its buffer

  virtual void setListener(vec3 position, vec3 forward, vec3 up, float gain) = 0;
  // Once a frame with the unscaled frame time.
  virtual void update(float dt) = 0;
};

}  // namespace engine
