// The content check over sound, clip and controller files: each bad file is
// reported under its own name, good ones pass.

#include "engine/data/content_check.hpp"

#include <gtest/gtest.h>

#include "engine/audio/wav_encoder.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// A file to write into the content directory and what the check must say about it.
struct CheckedFile {
  const char* path;
  std::string text;
  const char* error;  // a fragment of the reported line; null: no error
};

// A small valid clip, which the controller case below also refers to.
const std::string kClip = R"({"length": 1, "tracks": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]})";

// Encoded in memory, so no sound file has to be kept. One case cuts the result to 30 bytes, less
// than the usual 44-byte WAV header.
std::string goodWav() {
  engine::SoundClip clip;
  clip.samples.assign(441, 100);
  return engine::encodeWav(clip);
}

TEST(ContentCheck, ReadsSoundsClipsAndControllersWithTheGamesOwnReaders) {
  // The fragments carry the place of the fault too. In figure.json the first state names
  // walk.json, which exists, so the error must point at states[1] and its missing clip.
  const std::vector<CheckedFile> files = {
      {"sounds/good.wav", goodWav(), nullptr},
      {"sounds/empty.ogg", "", "sounds/empty.ogg: /: expected a WAV or Ogg Vorbis sound (the file is empty)"},
      {"sounds/cut.wav", goodWav().substr(0, 30), "sounds/cut.wav: /: expected a WAV or Ogg Vorbis sound"},
      {"anim/walk.json", kClip, nullptr},
      {"anim/broken.json", "{\"length\": 1,", "anim/broken.json: /: expected a JSON clip or controller file"},
      {"anim/backwards.json",
       R"({"length": 1, "tracks": [{"property": "scale", "keys": [[1, [0, 0, 0]], [0, [1, 1, 1]]]}]})",
       "anim/backwards.json: .tracks[0].keys[1]: expected a valid value (keys must be in time order)"},
      {"anim/figure.json",
       R"({"layers": [{"states": [{"name": "Walk", "clip": "anim/walk.json"}, {"name": "Run", "clip": "anim/run.json"}]}]})",
       "anim/figure.json: .layers[0].states[1].clip: expected a clip file; 'anim/run.json' is missing"},
      {"scenes/huge.json", R"({"objects": [{"position": [1e400, 0, 0]}]})", "scenes/huge.json: /: expected valid JSON"},
      {"templates/twice.json", R"({"name": "a", "name": "b"})", "templates/twice.json: /name: expected a key given once"},
      {"anim/stateless.json", R"({"layers": [{"states": []}]})", "anim/stateless.json: .layers[0].states"},
  };
  testing_support::TempDir dir{"content-check"};
  // Everything is written before the check runs, because a controller is checked against the clip
  // files beside it.
  for (auto& f : files) dir.write(f.path, f.text);

  engine::log::Capture quiet;
  engine::ContentReport report = engine::checkContent(dir.path());
  // Good and bad files both count as checked.
  EXPECT_EQ(report.filesChecked, static_cast<int>(files.size()));
  std::vector<std::string> lines;
  for (auto& e : report.errors) lines.push_back(e.text());
  size_t expectedErrors = 0;
  for (auto& f : files) {
    int mentions = 0;
    // Only lines that begin with the path and a colon count, so a file merely named inside another
    // file's error is not taken for a faulty one.
    for (auto& l : lines) mentions += l.rfind(std::string(f.path) + ":", 0) == 0;
    if (!f.error) {
      EXPECT_EQ(mentions, 0) << f.path;
      continue;
    }
    ++expectedErrors;
    // One fault gives one line; a second report of the same file fails here.
    EXPECT_EQ(mentions, 1) << f.path;
    bool found = false;
    for (auto& l : lines) found |= l.find(f.error) != std::string::npos;
    EXPECT_TRUE(found) << "no line has: " << f.error << "\n" << testing::PrintToString(lines);
  }
  // Catches errors under a path that is not in the table, which the loop above would not notice.
  EXPECT_EQ(report.errors.size(), expectedErrors) << testing::PrintToString(lines);
}

}  // namespace
