/*
 * Builds the file in memory as a fixed 44-byte header followed by the samples, written byte by
 * byte in little-endian order on any host.
 */
#include "engine/audio/wav_encoder.hpp"

namespace engine {
namespace {
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string encodeWav(const SoundClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // Counts what follows this field: 100 samples give 236 in a file of 244 bytes.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, channels);
  put32(s, rate);
  // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
  put32(s, rate * channels * 2);
  put16(s, static_cast<uint16_t>(channels * 2));
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (int16_t v : clip.samples) put16(s, static_cast<uint16_t>(v));
  return s;
}

}  // namespace engine
