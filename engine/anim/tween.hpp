#pragma once
// Value tweens of a scene object's position, rotation (Euler degrees) and
// scale, eased by libtweeny's easing curves. Named parameters:
//
//   engine::Tweens::moveTo(obj, {.x = 2, .y = 1, .time = 0.5f,
//                                .ease = engine::EaseType::easeInOutSine,
//                                .loop = engine::LoopType::pingPong, .isLocal = true});
//
// Only the axes given are animated. With `speed` above 0 the duration is the
// distance (units or degrees) divided by it instead of `time`. Tweens run on
// scaled time in the animate phase and end with their object.

#include <optional>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

enum class EaseType {
  linear,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
};

// none: stop at the end; loop: start over; pingPong: back and forth for ever.
enum class LoopType { none, loop, pingPong };

// The eased fraction of a tween at fraction `t` (0..1).
float ease(EaseType type, float t);

struct TweenParams {
  std::optional<float> x = std::nullopt, y = std::nullopt, z = std::nullopt;
  float time = 1;
  float speed = 0;
  float delay = 0;
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::none;
  bool isLocal = false;
};

class Tweens : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kTweens;
  explicit Tweens(World&) {}
  static Tweens& of(World& world) { return world.system<Tweens>(); }

  static void moveTo(SceneObject& object, const TweenParams& params);
  static void rotateTo(SceneObject& object, const TweenParams& params);
  static void scaleTo(SceneObject& object, const TweenParams& params);
  // Ends every tween of `object` where it stands.
  static void stop(SceneObject& object);
  static size_t count(const SceneObject& object);

  void animate(World& world) override;

 private:
  enum class Kind { move, rotate, scale };
  struct Tween {
    Ref<SceneObject> target;
    Kind kind;
    TweenParams params;
    vec3 from{0}, to{0};
    float duration = 0, elapsed = 0, waited = 0;
    bool started = false;
  };
  static void add(SceneObject& object, Kind kind, const TweenParams& params);
  vec3 current(const Tween& t) const;
  void set(Tween& t, vec3 value);
  void begin(Tween& t);

  std::vector<Tween> tweens_;
};

}  // namespace engine
