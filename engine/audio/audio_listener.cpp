/*
 * Hands a listener to its world's audio system on activation and forwards the static volume calls
 * to the current world's; without a world, reads give 1 and writes are dropped.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/data/registry.hpp"

namespace engine {

void AudioListener::onActivate() { AudioSystem::of(world()).setListener(*this); }

float AudioListener::volume() {
  World* w = World::currentOrNull();
  return w ? AudioSystem::of(*w).listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
  if (World* w = World::currentOrNull()) AudioSystem::of(*w).setListenerVolume(volume);
}

ENGINE_REGISTER(AudioListener, engine::Behaviour, "AudioListener") {}

}  // namespace engine
