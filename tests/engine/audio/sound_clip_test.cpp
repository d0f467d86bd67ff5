// Decoding and loading sound files, and what happens with bad ones.

#include <gtest/gtest.h>

#include "engine/audio/sound_clip.hpp"
#include "engine/audio/wav_encoder.hpp"
#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Fills a clip with a repeatable pattern from -10000 to 9999. Neighbours differ (-10000, -9003,
// -8006), so a lost or swapped sample shows up in a comparison. Samples are interleaved, hence
// frames times channels of them.
engine::SoundClip tone(int channels, int rate, size_t frames) {
  engine::SoundClip c;
  c.channels = channels;
  c.sampleRate = rate;
  for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
    c.samples.push_back(static_cast<int16_t>((i * 997) % 20000 - 10000));
  return c;
}

// Paths in these tests are relative to the temporary directory. The content root is shared by the
// process, so it is cleared again afterwards.
class SoundFiles : public ::testing::Test {
 protected:
  SoundFiles() { engine::Content::get().setRoot(dir.path()); }
  ~SoundFiles() override { engine::Content::get().clear(); }
  testing_support::TempDir dir{"sounds"};
};

TEST(WavDecoding, EncodedClipsComeBackSampleForSample) {
  for (int channels : {1, 2}) {
    engine::SoundClip original = tone(channels, 22050, 441);
    engine::SoundClip decoded;
    std::string why;
    ASSERT_TRUE(engine::decodeSound(engine::encodeWav(original), decoded, why)) << why;
    EXPECT_EQ(decoded.channels, channels);
    EXPECT_EQ(decoded.sampleRate, 22050);
    EXPECT_EQ(decoded.samples, original.samples);
    // Length counts frames, not samples: 441 / 22050 is 0.02 s for mono and stereo alike, though
    // the stereo clip holds twice as many samples.
    EXPECT_NEAR(decoded.length(), 0.02f, 1e-6f);
  }
}

TEST(WavDecoding, DamagedOrUnsupportedBytesAreRefusedWithAReason) {
  const std::string good = engine::encodeWav(tone(1, 8000, 10));
  std::string threeChannels = good;
  // In the plain WAV header the channel count starts at byte 22 and the format code at byte 20,
  // both with the low byte first, so changing one byte is enough.
  threeChannels[22] = 3;
  std::string adpcm = good;
  adpcm[20] = 2;
  // The reason is a piece of the expected message, which keeps a case from passing because it was
  // refused for something else. The format chunk's 16 bytes start at byte 20, so cutting the file
  // at 30 lands inside them.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "empty"},
      {"text", "hello, this is not a sound", "neither a WAV nor an Ogg"},
      {"RIFF without WAVE", "RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE"},
      {"format chunk cut short", good.substr(0, 30), "runs past the end"},
      {"three channels", threeChannels, "3 channels"},
      {"compressed", adpcm, "unsupported sample format 2"},
      {"Ogg header, no stream", std::string("OggS") + std::string(60, '\x01'), "Ogg Vorbis"},
  };
  for (auto& c : cases) {
    engine::SoundClip out;
    std::string why;
    EXPECT_FALSE(engine::decodeSound(c.bytes, out, why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

TEST(WavDecoding, ATruncatedDataChunkKeepsTheWholeFramesThatArrived) {
  const std::string good = engine::encodeWav(tone(2, 8000, 100));
  engine::SoundClip out;
  std::string why;
  // A stereo frame of 16-bit samples takes 4 bytes. Losing 5 of the 400 data bytes leaves 395,
  // which is 98 whole frames and 3 stray bytes that are dropped.
  ASSERT_TRUE(engine::decodeSound(good.substr(0, good.size() - 5), out, why)) << why;
  EXPECT_EQ(out.frames(), 98u);
}

TEST_F(SoundFiles, AClipLoadsOnceWhileItIsHeld) {
  dir.write("sounds/beep.wav", engine::encodeWav(tone(1, 8000, 800)));
  engine::SoundClipRef a = engine::loadSoundClip("sounds/beep.wav");
  engine::SoundClipRef b = engine::loadSoundClip("sounds/beep.wav");
  // Compares the references, not the samples: while a is held, the second load hands back the same
  // clip.
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a->empty());
  EXPECT_EQ(a->path, "sounds/beep.wav");
  EXPECT_NEAR(a->length(), 0.1f, 1e-6f);
}

TEST_F(SoundFiles, MissingAndDamagedFilesGiveSilenceAndOneErrorNamingTheFile) {
  dir.write("sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  for (const char* path : {"sounds/absent.wav", "sounds/broken.wav", "../outside.wav"}) {
    // A new capture for each path, so the single line expected below belongs to this load.
    engine::log::Capture log;
    engine::SoundClipRef clip = engine::loadSoundClip(path);
    // A failed load still gives a clip, an empty one, so callers get something they can play
    // without a null check.
    ASSERT_TRUE(clip) << path;
    EXPECT_TRUE(clip->empty()) << path;
    ASSERT_EQ(log.lines().size(), 1u) << path;
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::error);
    EXPECT_NE(log.lines()[0].text.find(std::string("sound '") + path + "'"), std::string::npos);
  }
}

}  // namespace
