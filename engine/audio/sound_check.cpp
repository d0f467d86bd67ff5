// The content check's pass over sound files: every .wav and .ogg file is
// decoded as the game would decode it.

#include "engine/audio/sound_clip.hpp"
#include "engine/data/content_check.hpp"

namespace engine {
namespace {
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const bool registered = addContentFileCheck({
    [](const std::string& path) { return endsWith(path, ".wav") || endsWith(path, ".ogg"); },
    [](const Content& content, const std::string& path, std::vector<LoadError>& errors) {
      std::optional<std::string> bytes = content.read(path);
      SoundClip clip;
      std::string why;
      if (!bytes)
        errors.push_back({path, "", "a readable sound file"});
      else if (!decodeSound(*bytes, clip, why))
        errors.push_back({path, "", "a WAV or Ogg Vorbis sound (" + why + ")"});
    },
});
}  // namespace
}  // namespace engine
