/*
 * Turns content paths into shared decoded clips, picking the decoder by the first four bytes.
 * loadSoundClip answers from a cache of weak references or reads, decodes and stores a new clip,
 * and the scene-file codec goes through it too. A failed load is cached like a good one, so its
 * error is not logged again while somebody holds the empty clip.
 */
#include "engine/audio/sound_clip.hpp"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"

namespace engine {

bool decodeSound(std::string_view bytes, SoundClip& out, std::string& why) {
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return decodeWav(bytes, out, why);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return decodeOggVorbis(bytes, out, why);
  why = bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
  return false;
}

SoundClipRef loadSoundClip(std::string_view contentPath) {
  // Clips are shared while in use; a path loads again once nobody holds it, so
  // a changed or newly mounted file is picked up.
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<const SoundClip>> cache;
  std::string key(contentPath);
  {
    // Held for the lookup and again for the store, but not while decoding, so a long file does not
    // block other loads.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
      if (auto clip = it->second.lock()) return clip;
  }
  auto clip = std::make_shared<SoundClip>();
  // Set before loading, so that even an empty clip is written back to a scene file with its path.
  clip->path = key;
  std::string why;
  std::optional<std::string> bytes = isSafeContentPath(key) ? Content::get().read(key) : std::nullopt;
  if (!bytes) {
    log::error("sound '" + key + "': " + (isSafeContentPath(key) ? "no such file in the content" : "not a content path"));
  } else if (SoundClip decoded; !decodeSound(*bytes, decoded, why)) {
    // Decoding goes into a separate clip, so a failed decode leaves nothing half-filled in the
    // shared one.
    log::error("sound '" + key + "': " + why + "; it stays silent");
  } else {
    // The move below replaces the whole clip, path included.
    decoded.path = key;
    *clip = std::move(decoded);
  }
  std::lock_guard lock(mutex);
  cache[key] = clip;
  return clip;
}

void Codec<SoundClipRef>::read(SoundClipRef& v, const json& j, LoadContext& ctx) {
  // A null field gives a null reference, whereas a failed load gives an empty clip.
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("a sound file's content path, e.g. \"sounds/click.wav\", or null");
  v = loadSoundClip(ctx.resolveAsset(j.get<std::string>()));
}

}  // namespace engine
