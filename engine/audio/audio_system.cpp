/*
 * Turns sources into backend voices and clips into shared buffers. A source has at most one main
 * voice, found through the slot number stored in it and reused from play to play, while every
 * one-shot gets a voice of its own that is removed when it ends. Each frame animate() places the
 * listener, refreshes the voices from their sources, updates the backend and then clears what has
 * finished. Voices sit in a dense array, so removal moves the last one and must repair its owner's
 * slot.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {
std::atomic<bool> g_deviceWanted{false};
}

void AudioSystem::useDevice(bool wanted) { g_deviceWanted = wanted; }

AudioSystem::AudioSystem(World&) {
  if (g_deviceWanted) {
    std::string why;
    if (auto al = OpenAlBackend::open(why)) {
      backend_ = std::move(al);
      silent_ = false;
      return;
    }
    log::info("audio: " + why + "; playing silently");
  }
  backend_ = std::make_unique<SilentBackend>();
}

AudioSystem::~AudioSystem() {
  // Voices go first because OpenAL refuses to delete a buffer that is still attached to a source.
  for (auto& v : voices_) backend_->destroyVoice(v.id);
  for (auto& [key, b] : buffers_) backend_->release(b.id);
}

void AudioSystem::setListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setListener(AudioListener& listener) { listener_ = &listener; }

BufferId AudioSystem::bufferFor(const SoundClipRef& clip) {
  if (!clip || clip->empty()) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // The key is a bare address, so a hit counts only if the weak pointer still leads to this very
    // clip.
    if (it->second.clip.lock() == clip) return it->second.id;
    backend_->release(it->second.id);  // a freed clip's address came round again
    buffers_.erase(it);
  }
  BufferId id = backend_->upload(*clip);
  buffers_[clip.get()] = {clip, id};
  return id;
}

// Slots start at 1, so slot 1 is voices_[0]. The owner test rejects a stale slot whose place has
// since been taken by another voice.
AudioSystem::Voice* AudioSystem::mainVoice(const AudioSource& source) {
  const uint32_t i = source.slot_.index;
  if (i == 0 || i > voices_.size()) return nullptr;
  Voice& v = voices_[i - 1];
  return v.owner.get() == &source && !v.oneShot ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::mainVoice(const AudioSource& source) const {
  return const_cast<AudioSystem*>(this)->mainVoice(source);
}

// The owner must be alive, as it is dereferenced unchecked. A source volume of 0.5 and a one-shot
// scale of 0.5 give a gain of 0.25; the listener volume is not included, since it reaches the
// backend as the listener's gain.
void AudioSystem::configure(const Voice& v) {
  const AudioSource& s = *v.owner;
  VoiceSettings settings;
  settings.gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * v.volumeScale;
  settings.pitch = s.pitch;
  // A looping one-shot would never run out, and animate() would never remove it.
  settings.loop = !v.oneShot && s.loop;
  settings.spatial = s.spatial;
  if (s.spatial && s.attached()) settings.position = s.object().position();
  settings.minDistance = s.minDistance;
  settings.maxDistance = s.maxDistance;
  backend_->configure(v.id, settings);
}

void AudioSystem::play(AudioSource& source) {
  Voice* v = mainVoice(source);
  if (!v) {
    voices_.push_back({Ref<AudioSource>(source), backend_->createVoice(), nullptr, 1, false});
    // The size after the push is the 1-based slot of the new voice.
    source.slot_.index = static_cast<uint32_t>(voices_.size());
    v = &voices_.back();
  }
  v->clip = source.clip;
  // Settings go in before the start, so the sound doesn't begin with those of the previous play.
  configure(*v);
  backend_->play(v->id, bufferFor(source.clip), 0);
}

void AudioSystem::playOneShot(AudioSource& source, const SoundClipRef& clip, float volumeScale) {
  BufferId buffer = bufferFor(clip);
  // Checked before a voice is created, so an empty clip leaves nothing to clean up.
  if (!buffer) return;
  voices_.push_back({Ref<AudioSource>(source), backend_->createVoice(), clip, std::max(0.0f, volumeScale), true});
  configure(voices_.back());
  backend_->play(voices_.back().id, buffer, 0);
}

void AudioSystem::stop(AudioSource& source) {
  // Backwards, because removeVoice() fills the gap with the last voice, which this loop has
  // already visited.
  for (size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner.get() != &source) continue;
    if (voices_[i].oneShot)
      removeVoice(i);
    else
      backend_->stop(voices_[i].id);
  }
}

void AudioSystem::setPaused(AudioSource& source, bool paused) {
  for (auto& v : voices_)
    if (v.owner.get() == &source) backend_->setPaused(v.id, paused);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  for (auto& v : voices_)
    if (v.owner.get() == &source && backend_->playing(v.id)) return true;
  return false;
}

float AudioSystem::time(const AudioSource& source) const {
  const Voice* v = mainVoice(source);
  return v ? backend_->cursor(v->id) : 0.0f;
}

VoiceId AudioSystem::voiceOf(const AudioSource& source) const {
  const Voice* v = mainVoice(source);
  return v ? v->id : 0;
}

// Removing index 1 of four voices moves the one at index 3 there and, if it is a main voice with a
// living owner, sets that owner's slot to 2. One-shots have no slot to repair.
void AudioSystem::removeVoice(size_t index) {
  backend_->destroyVoice(voices_[index].id);
  if (index + 1 != voices_.size()) {
    voices_[index] = std::move(voices_.back());
    Voice& moved = voices_[index];
    if (!moved.oneShot && moved.owner) moved.owner->slot_.index = static_cast<uint32_t>(index + 1);
  }
  voices_.pop_back();
}

// Voices hold their clips strongly, so a clip still assigned to a voice cannot expire and lose its
// buffer here.
void AudioSystem::dropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      backend_->release(it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::animate(World& world) {
  if (AudioListener* l = listener_.get(); l && l->isActiveAndEnabled()) {
    const SceneObject& o = l->object();
    backend_->setListener(o.position(), o.forward(), o.up(), listenerVolume_);
  } else {
    backend_->setListener(vec3(0), kForward, kUp, listenerVolume_);
  }
  for (size_t i = voices_.size(); i-- > 0;) {
    // Ownerless voices must go before configure(), which needs the owner.
    if (!voices_[i].owner) {
      removeVoice(i);
      continue;
    }
    configure(voices_[i]);
  }
  backend_->update(world.time.unscaledDeltaTime);
  // Follows the update, so one-shots that ended during this frame are removed at once.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].oneShot && !backend_->playing(voices_[i].id)) removeVoice(i);
  if (++framesSinceBufferSweep_ >= 120) {
    framesSinceBufferSweep_ = 0;
    dropUnusedBuffers();
  }
}

void AudioSystem::sceneCleared(World&) {
  // Voices first: dropping them may release the last reference to a clip, whose buffer the sweep
  // below can then free.
  for (size_t i = voices_.size(); i-- > 0;)
    if (!voices_[i].owner) removeVoice(i);
  dropUnusedBuffers();
}

}  // namespace engine
