#pragma once
// Shared by animation controllers and legacy animations: writing a clip's
// pose onto an object's transforms, and firing the events the playhead passed.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/anim/anim_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

// Child objects by track path, found once and forgotten when destroyed.
class PoseTargets {
 public:
  SceneObject* find(SceneObject& root, const std::string& path);
  void clear() { found_.clear(); }

 private:
  std::unordered_map<std::string, Ref<SceneObject>> found_;
};

// Blends the clip's pose at `time` over the current local transforms by `weight` (0..1).
void applyPose(SceneObject& root, PoseTargets& targets, const AnimClip& clip, float time, float weight);

// Calls the methods of events whose time lies in (from, to] when playing
// forwards, or in [to, from) when playing backwards, on every behaviour of
// `source`'s object that has a method of that name. An event nobody answers
// is logged as an error once per clip and method. Returns false when the
// object went away during a call.
bool fireEvents(Component& source, const AnimClip& clip, float from, float to);

// The same for a looping clip whose playhead moved from `from` to `to` before
// wrapping (either may lie outside 0..length): each pass through the clip's end
// fires the events up to it, and the next pass starts with the events at the
// other end. Backwards runs wrap from 0 to the length. `stillPlaying` is asked
// after every pass; false stops the firing (an event switched clips).
bool fireLoopingEvents(Component& source, const AnimClip& clip, float from, float to,
                       const std::function<bool()>& stillPlaying);

}  // namespace engine
