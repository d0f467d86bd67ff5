#pragma once
// The backend without a device: every voice keeps its cursor, which moves at
// its pitch on the unscaled clock, so a clip "ends" when it would have ended
// on a speaker. Readers can inspect what would be heard.

#include <unordered_map>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class SilentBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  BufferId upload(const SoundClip& clip) override;
  void release(BufferId buffer) override;
  VoiceId createVoice() override;
  void destroyVoice(VoiceId voice) override;
  void play(VoiceId voice, BufferId buffer, float offsetSeconds) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void configure(VoiceId voice, const VoiceSettings& settings) override;
  bool playing(VoiceId voice) const override;
  float cursor(VoiceId voice) const override;
  void setListener(vec3 position, vec3 forward, vec3 up, float gain) override;
  void update(float dt) override;

  struct Voice {
    VoiceSettings settings;
    BufferId buffer = 0;
    float cursor = 0;
    bool playing = false;
    bool paused = false;
  };
  const Voice* voice(VoiceId id) const;
  float listenerGain() const { return listenerGain_; }
  vec3 listenerPosition() const { return listenerPosition_; }
  size_t voiceCount() const { return voices_.size(); }

 private:
  std::unordered_map<BufferId, float> lengths_;
  std::unordered_map<VoiceId, Voice> voices_;
  BufferId nextBuffer_ = 1;
  VoiceId nextVoice_ = 1;
  float listenerGain_ = 1;
  vec3 listenerPosition_{0};
};

}  // namespace engine
