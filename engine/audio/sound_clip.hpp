#pragma once
// Sound clips: decoded 16-bit PCM (mono or stereo) from WAV or Ogg Vorbis files.
// A clip that cannot be read or decoded is logged as an error naming the file
// and comes back empty, so whatever plays it stays silent.
//
// In scene files a clip field is written as its content path:
//   "gunSound": "sounds/gun_shot.wav"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/codec.hpp"

namespace engine {

struct SoundClip {
  std::string path;  // content path it was loaded from; empty for clips made in code
  int channels = 1;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // interleaved by channel

  bool empty() const { return samples.empty(); }
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

using SoundClipRef = std::shared_ptr<const SoundClip>;

// Decodes WAV (PCM 8/16/24/32-bit, float 32-bit) or Ogg Vorbis bytes, told
// apart by their first bytes. False with `why` set when the bytes are neither.
bool decodeSound(std::string_view bytes, SoundClip& out, std::string& why);
bool decodeWav(std::string_view bytes, SoundClip& out, std::string& why);
bool decodeOggVorbis(std::string_view bytes, SoundClip& out, std::string& why);

// The clip at a content path, shared with every other user of the same path
// while any of them holds it. Never null: a missing or damaged file logs one
// error ("sound 'PATH': ...") and gives an empty clip.
SoundClipRef loadSoundClip(std::string_view contentPath);

template <>
struct Codec<SoundClipRef> {
  static void read(SoundClipRef& v, const json& j, LoadContext& ctx);
  static json write(const SoundClipRef& v) { return v && !v->path.empty() ? json(v->path) : json(nullptr); }
};

}  // namespace engine
