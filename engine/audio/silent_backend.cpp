/*
 * Simulates playback with two tables: one keeps each uploaded clip's length in seconds, the other
 * the state of each voice. play ties a voice to a buffer id and update looks the length up again
 * at each step, so releasing a buffer ends its voices when they next advance. Calls that name an
 * unknown voice change nothing, and queries about one answer false, zero or null.
 */
#include "engine/audio/silent_backend.hpp"

#include <cmath>

namespace engine {

BufferId SilentBackend::upload(const SoundClip& clip) {
  // Ids start at 1, so 0 finds no length in play and the voice stays stopped.
  if (clip.empty()) return 0;
  BufferId id = nextBuffer_++;
  lengths_[id] = clip.length();
  return id;
}

void SilentBackend::release(BufferId buffer) { lengths_.erase(buffer); }

VoiceId SilentBackend::createVoice() {
  VoiceId id = nextVoice_++;
  voices_[id] = {};
  return id;
}

void SilentBackend::destroyVoice(VoiceId voice) { voices_.erase(voice); }

void SilentBackend::play(VoiceId id, BufferId buffer, float offset) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.buffer = buffer;
  v.paused = false;
  auto length = lengths_.find(buffer);
  // An unknown buffer, or an offset at or past the end, leaves the voice stopped at 0; a negative
  // offset starts at 0.
  v.playing = length != lengths_.end() && offset < length->second;
  v.cursor = v.playing ? std::max(0.0f, offset) : 0.0f;
}

void SilentBackend::stop(VoiceId id) {
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.playing = it->second.paused = false;
    it->second.cursor = 0;
  }
}

void SilentBackend::setPaused(VoiceId id, bool paused) {
  // Pausing needs a playing voice, which keeps `paused` from being set on a stopped one.
  if (auto it = voices_.find(id); it != voices_.end() && it->second.playing) it->second.paused = paused;
}

void SilentBackend::configure(VoiceId id, const VoiceSettings& settings) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.settings = settings;
}

bool SilentBackend::playing(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing;
}

float SilentBackend::cursor(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : it->second.cursor;
}

void SilentBackend::setListener(vec3 position, vec3, vec3, float gain) {
  listenerPosition_ = position;
  listenerGain_ = gain;
}

void SilentBackend::update(float dt) {
  for (auto& [id, v] : voices_) {
    // A pitch of 0 or less holds the cursor while the voice still counts as playing.
    if (!v.playing || v.paused || v.settings.pitch <= 0) continue;
    auto length = lengths_.find(v.buffer);
    if (length == lengths_.end() || length->second <= 0) {
      v.playing = false;
      continue;
    }
    v.cursor += dt * v.settings.pitch;
    if (v.cursor >= length->second) {
      if (v.settings.loop) {
        // fmod copes with steps longer than the clip: at 0.5 s long, a cursor reaching 1.1 wraps
        // to 0.1.
        v.cursor = std::fmod(v.cursor, length->second);
      } else {
        v.playing = false;
        v.cursor = 0;
      }
    }
  }
}

// The pointer holds until that voice is destroyed; adding other voices does not move it.
const SilentBackend::Voice* SilentBackend::voice(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
