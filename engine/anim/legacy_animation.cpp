/*
 * Plays one clip at a time at full weight, with a time and speed kept per clip. build makes
 * states_ from the clips list, play selects an index into it, and advance moves the time, writes
 * the pose and then fires events, so event methods see the new pose. playing_ is -1 when nothing
 * plays.
 */
#include "engine/anim/legacy_animation.hpp"

#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace engine {

// Null clips get no state, so advance can use a state's clip without a test. A rebuild returns
// every state to time 0 and speed 1.
void LegacyAnimation::build() {
  if (builtFrom_ == clips.size() && states_.size() == clips.size()) return;
  states_.clear();
  for (auto& c : clips)
    if (c) states_.push_back({c->name, c});
  builtFrom_ = clips.size();
}

LegacyAnimation::State* LegacyAnimation::state(std::string_view name) {
  build();
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool LegacyAnimation::play(const std::string& name) {
  State* s = state(name);
  if (!s) {
    log::warning("legacy animation on '" + (attached() ? object().path() : std::string("?")) + "' has no clip '" + name + "'");
    return false;
  }
  playing_ = static_cast<int>(s - states_.data());
  firstFrame_ = true;
  // While inactive, play only records the choice. onActivate registers the component later, and
  // its playing_ test keeps the automatic first clip from replacing that choice.
  if (attached() && isActiveAndEnabled()) AnimationSystem::of(world()).add(*this);
  return true;
}

bool LegacyAnimation::playFirst() {
  build();
  return !states_.empty() && play(states_.front().name);
}

// The state keeps its time, so playing the clip again resumes from there.
void LegacyAnimation::stop() { playing_ = -1; }

bool LegacyAnimation::isPlaying(std::string_view name) const {
  return playing_ >= 0 && states_[playing_].name == name;
}

void LegacyAnimation::advance(float dt) {
  if (playing_ < 0 || playing_ >= static_cast<int>(states_.size())) return;
  const int index = playing_;
  State& s = states_[index];
  const AnimClip& clip = *s.clip;
  const float len = clip.length;
  float from = s.time;
  if (firstFrame_) {
    // Events at the starting point fire too.
    from += s.speed >= 0 ? -1e-4f : 1e-4f;
    firstFrame_ = false;
  }
  // The pose needs the wrapped time, but the loop events need the full distance: length 2, time
  // 1.5 and a step of 1 give 2.5 here and 0.5 for the pose.
  const float unwrapped = s.time + dt * s.speed;
  float to = unwrapped;
  bool ended = false;
  if (len <= 0) {
    ended = true;
    to = 0;
  } else if (clip.loop) {
    to = std::fmod(to, len);
    // fmod keeps the sign, so -0.5 with length 2 becomes 1.5.
    if (to < 0) to += len;
  } else if (to >= len || to <= 0) {
    to = to >= len ? len : 0.0f;
    // Only the boundary in the direction of play ends the clip; one started backwards from its
    // length must not stop there.
    ended = (s.speed > 0 && to >= len) || (s.speed < 0 && to <= 0);
  }
  s.time = to;
  Ref<LegacyAnimation> alive(this);
  applyPose(object(), targets_, clip, to, 1);
  if (clip.loop) {
    fireLoopingEvents(*this, clip, from, unwrapped, [&] { return alive && playing_ == index; });
    return;
  }
  if (!fireEvents(*this, clip, from, to) || !alive) return;
  // An event may have started another clip, which must keep playing.
  if (ended && playing_ == index) playing_ = -1;
}

void LegacyAnimation::onActivate() {
  targets_.clear();
  AnimationSystem::of(world()).add(*this);
  if (playAutomatically && playing_ < 0) playFirst();
}

void LegacyAnimation::onDeactivate() { AnimationSystem::of(world()).remove(*this); }

ENGINE_REGISTER(LegacyAnimation, engine::Behaviour, "LegacyAnimation") {
  type.field("clips", &LegacyAnimation::clips)
      .field("playAutomatically", &LegacyAnimation::playAutomatically)
      .method("Play", &LegacyAnimation::play)
      .method("Stop", &LegacyAnimation::stop);
}

}  // namespace engine
