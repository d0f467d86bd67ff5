/*
 * Converts WAV bytes to 16-bit samples. decodeWav walks the chunks once, noting the format fields
 * and where the sample data lies, then checks what it noted and converts last. The format and data
 * chunks may therefore come in either order, and `out` is not touched when decoding fails.
 */
#include <cstring>

#include "engine/audio/sound_clip.hpp"

namespace engine {
namespace {

// Assembled byte by byte, so neither alignment nor the host's byte order matters; the top byte is
// widened to unsigned first to keep the shift out of an int's sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int16_t toInt16(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    // Clamped before scaling, since a larger value would not fit 16 bits: 1.5 gives 32767 and -1
    // gives -32767.
    f = f > 1 ? 1 : (f < -1 ? -1 : f);
    return static_cast<int16_t>(f * 32767.0f);
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    case 8: return static_cast<int16_t>((int(p[0]) - 128) << 8);
    case 16: return static_cast<int16_t>(le16(p));
    // Skips the lowest byte and keeps the upper two: 0x123456 becomes 0x1234.
    case 24: return static_cast<int16_t>(le16(p + 1));
    default: return static_cast<int16_t>(le16(p + 2));  // 32-bit: the top 16 bits
  }
}

}  // namespace

bool decodeWav(std::string_view bytes, SoundClip& out, std::string& why) {
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* samples = nullptr;
  size_t sampleBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const size_t length = le32(chunk + 4);
    const size_t body = pos + 8;
    // The loop condition keeps `body` within `size`, so this subtraction cannot wrap.
    if (length > size - body) {
      // A truncated data chunk still plays what is there; any other truncated chunk is damage.
      if (std::memcmp(chunk, "data", 4) != 0) {
        why = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file";
        return false;
      }
    }
    const size_t available = std::min(length, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) {
        why = "the format chunk is too short";
        return false;
      }
      format = le16(data + body);
      channels = le16(data + body + 2);
      rate = le32(data + body + 4);
      bits = le16(data + body + 14);
      if (format == 0xFFFE && available >= 26) format = le16(data + body + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = data + body;
      sampleBytes = available;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 6.
    pos = body + length + (length & 1);
  }
  if (!format) {
    why = "no format chunk";
    return false;
  }
  const bool isFloat = format == 3;
  if (!(format == 1 || (isFloat && bits == 32))) {
    why = "unsupported sample format " + std::to_string(format) + " (" + std::to_string(bits) + " bits)";
    return false;
  }
  if (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    why = "unsupported sample size of " + std::to_string(bits) + " bits";
    return false;
  }
  if (channels < 1 || channels > 2) {
    why = std::to_string(channels) + " channels (mono or stereo expected)";
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    why = "sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  // An empty data chunk still sets `samples`, so it decodes successfully to an empty clip.
  if (!samples) {
    why = "no data chunk";
    return false;
  }
  const size_t step = static_cast<size_t>(bits / 8);
  // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
  // The checks above leave `step` and `channels` at least 1, so neither division is by zero.
  const size_t count = sampleBytes / step / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) out.samples[i] = toInt16(samples + i * step, bits, isFloat);
  return true;
}

}  // namespace engine
