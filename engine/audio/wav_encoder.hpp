#pragma once
// Writes a clip as a 16-bit PCM WAV file's bytes (used by the sound generator
// and by tests that need real files).

#include <string>

#include "engine/audio/sound_clip.hpp"

namespace engine {

std::string encodeWav(const SoundClip& clip);

}  // namespace engine
