/*
 * Writes a sampled clip onto a hierarchy of scene objects and calls the behaviour methods that the
 * clip's events name. Poses blend over whatever the transforms hold at that moment, so the order
 * of applyPose calls decides the result. Events fire over half-open time intervals, so frames that
 * meet at a time do not fire its event twice. fireLoopingEvents cuts a run across the clip's ends
 * into such intervals, and both event functions stop once the object is gone.
 */
#include "engine/anim/anim_pose.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace engine {

SceneObject* PoseTargets::find(SceneObject& root, const std::string& path) {
  if (path.empty()) return &root;
  auto it = found_.find(path);
  // A failed lookup is stored as null, just as a destroyed object's entry becomes null, so both
  // are searched again; a child added later is therefore found.
  if (it != found_.end() && it->second) return it->second.get();
  SceneObject* o = root.find(path);
  found_[path] = o;
  return o;
}

void applyPose(SceneObject& root, PoseTargets& targets, const AnimClip& clip, float time, float weight) {
  if (weight <= 0) return;
  for (const AnimTrack& track : clip.tracks) {
    SceneObject* o = targets.find(root, track.path);
    if (!o) continue;
    const vec4 v = track.sample(time);
    switch (track.property) {
      case AnimTrack::Property::position:
        // Partial weight moves from the current value towards the sample: x at 2, sample 6 and
        // weight 0.25 give 3.
        o->setLocalPosition(weight >= 1 ? vec3(v) : glm::mix(o->localPosition(), vec3(v), weight));
        break;
      case AnimTrack::Property::scale:
        o->setLocalScale(weight >= 1 ? vec3(v) : glm::mix(o->localScale(), vec3(v), weight));
        break;
      case AnimTrack::Property::rotation: {
        // The track keeps x, y, z, w, but glm's quaternion constructor takes w first.
        const quat q(v.w, v.x, v.y, v.z);
        o->setLocalRotation(weight >= 1 ? q : glm::slerp(o->localRotation(), q, weight));
        break;
      }
    }
  }
}

bool fireEvents(Component& source, const AnimClip& clip, float from, float to) {
  // A playhead resting at the end of a clip has from == to, which keeps the end event from firing
  // every frame.
  if (clip.events.empty() || from == to) return true;
  const bool forward = to > from;
  Ref<SceneObject> alive(source.object());
  for (const AnimEvent& e : clip.events) {
    // Going from 0.4 to 0.5 fires an event at 0.5; the next step, starting from 0.5, does not.
    const bool passed = forward ? (e.time > from && e.time <= to) : (e.time >= to && e.time < from);
    if (!passed) continue;
    bool answered = false;
    // Copy the list: a method may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : alive->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      auto* b = dynamic_cast<Behaviour*>(r.get());
      if (!b) continue;
      const TypeInfo* type = b->typeInfo();
      const MethodInfo* m = type ? type->findMethod(e.method) : nullptr;
      if (!m) continue;
      answered = true;
      try {
        m->call(*b, m->takesArgument && !e.argument.is_null() ? &e.argument : nullptr);
      } catch (const std::exception& ex) {
        log::error("animation event '" + e.method + "' of '" + clip.path + "' failed: " + ex.what());
      }
      // Must follow each call, since the next event reads the component list through `alive`.
      if (!alive) return false;
    }
    if (!answered) {
      static std::set<std::pair<std::string, std::string>> reported;
      if (reported.insert({clip.path + "#" + clip.name, e.method}).second)
        log::error("animation event '" + e.method + "' of '" + clip.path + "' has no receiver on '" + alive->path() + "'");
    }
  }
  return true;
}

// With length 2, a move from 1.5 to 4.5 fires (1.5, 2], then (-1, 2], then (-1, 0.5].
bool fireLoopingEvents(Component& source, const AnimClip& clip, float from, float to,
                       const std::function<bool()>& stillPlaying) {
  const float len = clip.length;
  if (len <= 0 || clip.events.empty()) return true;
  while (to >= len) {
    if (!fireEvents(source, clip, from, len) || !stillPlaying()) return false;
    // Starting below 0 lets an event at exactly 0 fire in the next pass, despite the open lower
    // bound.
    from = -1;
    to -= len;
  }
  while (to < 0) {
    if (!fireEvents(source, clip, from, 0) || !stillPlaying()) return false;
    // Likewise, starting above the length includes an event that sits exactly at the end.
    from = len + 1;
    to += len;
  }
  return fireEvents(source, clip, from, to);
}

}  // namespace engine
