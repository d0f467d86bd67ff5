/*
 * Turns a clip's JSON into tracks and timed events, and works out a track's value at a given time.
 * A clip named in a document comes through the codec to the loader, which tries a process-wide
 * cache before it reads and parses the file. Parsing stops at the first fault, thrown as a Bad and
 * handed back as false with its text. Sampling relies on what the parser ensures: keys in time
 * order, and rotations already turned into quaternions.
 */
#include "engine/anim/anim_clip.hpp"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"

namespace engine {

vec4 AnimTrack::sample(float t) const {
  if (keys.empty()) return vec4(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The returns above leave t between the first and last key times, so next and the key before it
  // both exist. With keys at 0, 1 and 3, t = 2 gives a at 1, b at 3 and f = 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  if (property == Property::rotation) {
    // Keys hold x, y, z, w, but the constructor takes w first. slerp goes the shorter way round,
    // so halfway between keys at 0 and 270 degrees about one axis lies 315, not 135.
    quat q = glm::slerp(quat(a.value.w, a.value.x, a.value.y, a.value.z), quat(b.value.w, b.value.x, b.value.y, b.value.z), f);
    return vec4(q.x, q.y, q.z, q.w);
  }
  return glm::mix(a.value, b.value, f);
}

namespace {

// The text starts with the JSON path and ": ", where the content check splits it again; a fault in
// the document as a whole has no path.
struct Bad {
  std::string why;
};

const json& need(const json& o, const char* key, const std::string& at) {
  if (!o.contains(key)) throw Bad{at + "." + key + ": missing"};
  return o[key];
}

float number(const json& j, const std::string& at) {
  if (!j.is_number()) throw Bad{at + ": expected a number"};
  return j.get<float>();
}

vec3 vector3(const json& j, const std::string& at) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw Bad{at + ": expected an array of 3 numbers"};
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

// Fills out as it goes, so after a false it still holds what was read before the fault. Tracks and
// events are appended, so pass a fresh clip.
bool parseAnimClip(const json& doc, AnimClip& out, std::string& why) {
  try {
    if (!doc.is_object()) throw Bad{"expected an object {\"length\": ..., \"tracks\": [...]}"};
    out.length = number(need(doc, "length", ""), ".length");
    if (!(out.length > 0)) throw Bad{".length: expected a number above 0"};
    if (doc.contains("name")) {
      if (!doc["name"].is_string()) throw Bad{".name: expected a text"};
      out.name = doc["name"].get<std::string>();
    }
    if (doc.contains("loop")) {
      if (!doc["loop"].is_boolean()) throw Bad{".loop: expected true or false"};
      out.loop = doc["loop"].get<bool>();
    }
    const json& tracks = doc.contains("tracks") ? doc["tracks"] : json::array();
    if (!tracks.is_array()) throw Bad{".tracks: expected an array"};
    for (size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = ".tracks[" + std::to_string(i) + "]";
      const json& t = tracks[i];
      if (!t.is_object()) throw Bad{at + ": expected an object"};
      AnimTrack track;
      if (t.contains("path")) {
        if (!t["path"].is_string()) throw Bad{at + ".path: expected a text"};
        track.path = t["path"].get<std::string>();
      }
      const json& prop = need(t, "property", at);
      const std::string p = prop.is_string() ? prop.get<std::string>() : "";
      if (p == "position") track.property = AnimTrack::Property::position;
      else if (p == "rotation") track.property = AnimTrack::Property::rotation;
      else if (p == "scale") track.property = AnimTrack::Property::scale;
      else throw Bad{at + ".property: expected \"position\", \"rotation\" or \"scale\""};
      const json& keys = need(t, "keys", at);
      if (!keys.is_array() || keys.empty()) throw Bad{at + ".keys: expected a non-empty array"};
      for (size_t k = 0; k < keys.size(); ++k) {
        const std::string kat = at + ".keys[" + std::to_string(k) + "]";
        if (!keys[k].is_array() || keys[k].size() != 2) throw Bad{kat + ": expected [time, [x, y, z]]"};
        AnimKey key;
        key.time = number(keys[k][0], kat + "[0]");
        vec3 v = vector3(keys[k][1], kat + "[1]");
        if (track.property == AnimTrack::Property::rotation) {
          quat q = fromEuler(v);
          key.value = vec4(q.x, q.y, q.z, q.w);
        } else {
          key.value = vec4(v, 0);
        }
        // The binary search in sample needs this order. Equal times pass and make a step: 0, 1, 1,
        // 2 is accepted, 0, 2, 1 is not.
        if (!track.keys.empty() && key.time < track.keys.back().time) throw Bad{kat + ": keys must be in time order"};
        track.keys.push_back(key);
      }
      out.tracks.push_back(std::move(track));
    }
    if (doc.contains("events")) {
      const json& events = doc["events"];
      if (!events.is_array()) throw Bad{".events: expected an array"};
      for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = ".events[" + std::to_string(i) + "]";
        const json& e = events[i];
        if (!e.is_object()) throw Bad{at + ": expected {\"time\": ..., \"method\": ...}"};
        AnimEvent ev;
        // In a clip of length 2, an event at 2.5 moves to 2 and one at -1 to 0.
        ev.time = std::clamp(number(need(e, "time", at), at + ".time"), 0.0f, out.length);
        const json& m = need(e, "method", at);
        if (!m.is_string() || m.get<std::string>().empty()) throw Bad{at + ".method: expected a method name"};
        ev.method = m.get<std::string>();
        if (e.contains("argument")) ev.argument = e["argument"];
        out.events.push_back(std::move(ev));
      }
      // Unlike keys, events may stand in any order in the file; the stable sort keeps file order
      // among those at the same time.
      std::stable_sort(out.events.begin(), out.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    return true;
  } catch (const Bad& b) {
    why = b.why;
    return false;
  }
}

AnimClipRef loadAnimClip(std::string_view contentPath) {
  static std::mutex mutex;
  // Weak pointers let a clip go with its last holder; the next load of that path then reads the
  // file again.
  static std::unordered_map<std::string, std::weak_ptr<const AnimClip>> cache;
  std::string key(contentPath);
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
      if (auto clip = it->second.lock()) return clip;
  }
  auto clip = std::make_shared<AnimClip>();
  std::optional<std::string> text = isSafeContentPath(key) ? Content::get().read(key) : std::nullopt;
  std::string why;
  if (!text) {
    log::error("animation clip '" + key + "': no such file in the content");
  } else {
    json doc = json::parse(*text, nullptr, false);
    // Parsed apart from clip, so that a fault halfway leaves clip empty rather than half filled.
    AnimClip parsed;
    if (doc.is_discarded()) {
      log::error("animation clip '" + key + "': not valid JSON; the figure keeps its pose");
    } else if (!parseAnimClip(doc, parsed, why)) {
      log::error("animation clip '" + key + "' at " + (why.empty() ? "?" : why) + "; the figure keeps its pose");
    } else {
      *clip = std::move(parsed);
    }
  }
  // Must follow the move above, which overwrites the path. A failed clip gets it too, so writing
  // the field back keeps the file's path.
  clip->path = key;
  if (clip->name.empty()) clip->name = std::filesystem::path(key).stem().string();
  std::lock_guard lock(mutex);
  // Failed clips are cached as well, so while one is held, later loads of its path share it
  // without logging again.
  cache[key] = clip;
  return clip;
}

void Codec<AnimClipRef>::read(AnimClipRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("a clip file's content path, e.g. \"anim/door_open.json\", or null");
  v = loadAnimClip(ctx.resolveAsset(j.get<std::string>()));
}

}  // namespace engine
