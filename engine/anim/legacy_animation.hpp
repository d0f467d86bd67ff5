#pragma once
// A legacy animation: a set of clips played by name, one at a time, each with
// its own speed and time. A negative speed plays backwards, so setting the
// time to the clip's length and the speed to -1 runs an opening in reverse.
// A clip that is not looping stops at its end (or, backwards, at 0) with its
// last pose applied.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/anim_pose.hpp"
#include "engine/core/component.hpp"

namespace engine {

class LegacyAnimation : public Behaviour {
 public:
  struct State {
    std::string name;
    AnimClipRef clip;
    float time = 0;
    float speed = 1;
    float length() const { return clip ? clip->length : 0.0f; }
  };

  LegacyAnimation() = default;
  LegacyAnimation(const LegacyAnimation& o)
      : Behaviour(o), clips(o.clips), playAutomatically(o.playAutomatically) {}

  std::vector<AnimClipRef> clips;  // named by each file's "name", else its file name
  bool playAutomatically = true;   // plays the first clip on activation

  // The state of a clip by name, to set its speed and time; null when absent.
  State* state(std::string_view name);
  // Plays a clip by name from its state's time and speed; false when absent.
  bool play(const std::string& name);
  bool playFirst();
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;

  void advance(float dt);
  void onActivate() override;
  void onDeactivate() override;

 private:
  void build();
  std::vector<State> states_;
  size_t builtFrom_ = static_cast<size_t>(-1);
  int playing_ = -1;
  bool firstFrame_ = false;
  PoseTargets targets_;
};

}  // namespace engine
