#pragma once
// Sound on a real device through OpenAL Soft. OpenAL is right-handed with -Z
// forward; positions and directions are mirrored on Z on the way in.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class OpenAlBackend : public AudioBackend {
 public:
  // Null when no device or context could be opened; `why` says what failed.
  static std::unique_ptr<OpenAlBackend> open(std::string& why);
  ~OpenAlBackend() override;

  const char* name() const override { return "OpenAL"; }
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
  void update(float) override {}

 private:
  OpenAlBackend() = default;
  void* device_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
