#pragma once
// Plays the sound sources of one world. It picks its backend when created:
// OpenAL on a real device when devices are wanted (windowed runs call
// useDevice(true) first) and one opens, otherwise the silent backend, which
// keeps the same state. Each frame, in the animate phase, it moves voices to
// their sources' settings and positions and lets go of finished one-shots.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/world.hpp"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kAudio;
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // Whether worlds created from now on try a real device. Off by default, so
  // tests and headless runs never touch one.
  static void useDevice(bool wanted);
  static AudioSystem& of(World& world) { return world.system<AudioSystem>(); }

  AudioBackend& backend() { return *backend_; }
  bool silent() const { return silent_; }

  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  void setListener(AudioListener& listener);

  // Voices of sources, used by AudioSource.
  void play(AudioSource& source);
  void playOneShot(AudioSource& source, const SoundClipRef& clip, float volumeScale);
  void stop(AudioSource& source);
  void setPaused(AudioSource& source, bool paused);
  bool isPlaying(const AudioSource& source) const;
  float time(const AudioSource& source) const;
  // The backend voice of a source's main clip (0: none); for inspection.
  VoiceId voiceOf(const AudioSource& source) const;
  size_t voiceCount() const { return voices_.size(); }

  void animate(World& world) override;
  void sceneCleared(World& world) override;

 private:
  struct Voice {
    Ref<AudioSource> owner;
    VoiceId id = 0;
    SoundClipRef clip;
    float volumeScale = 1;
    bool oneShot = false;
  };
  struct Buffer {
    std::weak_ptr<const SoundClip> clip;
    BufferId id = 0;
  };

  BufferId bufferFor(const SoundClipRef& clip);
  Voice* mainVoice(const AudioSource& source);
  const Voice* mainVoice(const AudioSource& source) const;
  void configure(const Voice& voice);
  void removeVoice(size_t index);
  void dropUnusedBuffers();

  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  float listenerVolume_ = 1;
  Ref<AudioListener> listener_;
  std::vector<Voice> voices_;
  std::unordered_map<const SoundClip*, Buffer> buffers_;
  int framesSinceBufferSweep_ = 0;
};

}  // namespace engine
