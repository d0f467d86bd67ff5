// Ogg Vorbis through stb_vorbis, compiled here once.
// The decoder's implementation defines short macros, so it comes after every other header.
#include <cstdlib>
#include <cstring>

#include "engine/audio/sound_clip.hpp"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

bool decodeOggVorbis(std::string_view bytes, SoundClip& out, std::string& why) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) {
    why = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1) {
    stb_vorbis_close(v);
    why = "no channels";
    return false;
  }
  // More than two channels are mixed down to stereo by the decoder.
  const int channels = info.channels >= 2 ? 2 : 1;
  std::vector<int16_t> samples;
  short buffer[4096];
  for (;;) {
    int frames = stb_vorbis_get_samples_short_interleaved(v, channels, buffer, 4096);
    if (frames <= 0) break;
    samples.insert(samples.end(), buffer, buffer + frames * channels);
  }
  stb_vorbis_close(v);
  if (samples.empty()) {
    why = "the stream holds no samples";
    return false;
  }
  out.channels = channels;
  out.sampleRate = static_cast<int>(info.sample_rate);
  out.samples = std::move(samples);
  return true;
}

}  // namespace engine
