#pragma once
// Runs, in the animate phase of each frame and on scaled time, the
// animation controllers and legacy animations that are active, then the
// value tweens.

#include <vector>

#include "engine/core/world.hpp"

namespace engine {

class Animator;
class LegacyAnimation;

class AnimationSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kAnimation;
  explicit AnimationSystem(World&) {}
  static AnimationSystem& of(World& world) { return world.system<AnimationSystem>(); }

  void add(Animator& animator);
  void remove(Animator& animator);
  void add(LegacyAnimation& animation);
  void remove(LegacyAnimation& animation);

  void animate(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<LegacyAnimation>> legacy_;
};

}  // namespace engine
