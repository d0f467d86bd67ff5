#pragma once
// Keyframe clips: tracks that move, turn and scale child transforms of the
// animated object over time, and events that call a named method on the
// object's behaviours when the playhead passes their time. Clip files are
// JSON under content/anim (docs/audio-anim.md gives the format). A missing or
// damaged file logs one error naming it and gives an empty clip, which
// leaves the figure in its pose.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/codec.hpp"

namespace engine {

struct AnimKey {
  float time = 0;
  vec4 value{0};  // position or scale in xyz; a rotation as a quaternion (x, y, z, w)
};

struct AnimTrack {
  enum class Property { position, rotation, scale };
  std::string path;  // child path from the animated object; "" is the object itself
  Property property = Property::position;
  std::vector<AnimKey> keys;  // in time order

  vec4 sample(float time) const;
};

struct AnimEvent {
  float time = 0;
  std::string method;
  json argument;  // null: the method is called without one
};

struct AnimClip {
  std::string path;
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // in time order
};

using AnimClipRef = std::shared_ptr<const AnimClip>;

// Reads a clip document; false with `why` naming the JSON path at fault.
bool parseAnimClip(const json& doc, AnimClip& out, std::string& why);
// Shared while held, like sound clips. Never null.
AnimClipRef loadAnimClip(std::string_view contentPath);

template <>
struct Codec<AnimClipRef> {
  static void read(AnimClipRef& v, const json& j, LoadContext& ctx);
  static json write(const AnimClipRef& v) { return v && !v->path.empty() ? json(v->path) : json(nullptr); }
};

}  // namespace engine
