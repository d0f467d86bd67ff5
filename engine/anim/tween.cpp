/*
 * Keeps a list of running tweens per world and advances them in animate(). The static calls go
 * through add(), which stores a tween and, when it has no delay, begins it at once; a delayed one
 * is begun by animate() when its wait is over. Beginning fixes the start value, end value and
 * duration, and from then on every frame writes an eased mix of the two to the object. A tween
 * without a target counts as finished and is erased.
 */
#include "engine/anim/tween.hpp"

#include <tweeny/easing.h>

#include <cmath>

#include "engine/data/codec.hpp"

namespace engine {

ENGINE_ENUM(EaseType, {{"linear", EaseType::linear},
                       {"easeInQuad", EaseType::easeInQuad}, {"easeOutQuad", EaseType::easeOutQuad}, {"easeInOutQuad", EaseType::easeInOutQuad},
                       {"easeInCubic", EaseType::easeInCubic}, {"easeOutCubic", EaseType::easeOutCubic}, {"easeInOutCubic", EaseType::easeInOutCubic},
                       {"easeInQuart", EaseType::easeInQuart}, {"easeOutQuart", EaseType::easeOutQuart}, {"easeInOutQuart", EaseType::easeInOutQuart},
                       {"easeInQuint", EaseType::easeInQuint}, {"easeOutQuint", EaseType::easeOutQuint}, {"easeInOutQuint", EaseType::easeInOutQuint},
                       {"easeInSine", EaseType::easeInSine}, {"easeOutSine", EaseType::easeOutSine}, {"easeInOutSine", EaseType::easeInOutSine},
                       {"easeInExpo", EaseType::easeInExpo}, {"easeOutExpo", EaseType::easeOutExpo}, {"easeInOutExpo", EaseType::easeInOutExpo},
                       {"easeInCirc", EaseType::easeInCirc}, {"easeOutCirc", EaseType::easeOutCirc}, {"easeInOutCirc", EaseType::easeInOutCirc},
                       {"easeInBounce", EaseType::easeInBounce}, {"easeOutBounce", EaseType::easeOutBounce}, {"easeInOutBounce", EaseType::easeInOutBounce},
                       {"easeInBack", EaseType::easeInBack}, {"easeOutBack", EaseType::easeOutBack}, {"easeInOutBack", EaseType::easeInOutBack},
                       {"easeInElastic", EaseType::easeInElastic}, {"easeOutElastic", EaseType::easeOutElastic}, {"easeInOutElastic", EaseType::easeInOutElastic}});
ENGINE_ENUM(LoopType, {{"none", LoopType::none}, {"loop", LoopType::loop}, {"pingPong", LoopType::pingPong}});

// Runs the chosen curve from 0 to 1, so the result can be used directly as a mixing factor between
// two values.
float ease(EaseType type, float t) {
  using E = tweeny::easing;
  switch (type) {
    case EaseType::linear: return E::linear.run(t, 0.0f, 1.0f);
    case EaseType::easeInQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    // The exponential curves are powers of two that miss their ends by up to about 0.001 (2^-10).
    // The ends are pinned here, as otherwise a finished tween would rest just short of its target.
    case EaseType::easeInExpo: return t <= 0 ? 0.0f : E::exponentialIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutExpo: return t >= 1 ? 1.0f : E::exponentialOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutExpo: return t <= 0 ? 0.0f : t >= 1 ? 1.0f : E::exponentialInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    // Back and elastic curves leave the 0..1 range on the way, so the animated value can pass its
    // start or end before settling.
    case EaseType::easeInBack: return E::backIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case EaseType::easeOutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case EaseType::easeInOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

// Falls back to the current world for an object that has none, and adds nothing if there is
// neither. Tweens already on the object stay: of two of the same kind, the one added later writes
// last each frame and so wins.
void Tweens::add(SceneObject& object, Kind kind, const TweenParams& params) {
  World* w = object.world() ? object.world() : World::currentOrNull();
  if (!w) return;
  Tween t;
  t.target = &object;
  t.kind = kind;
  t.params = params;
  of(*w).tweens_.push_back(std::move(t));
  // Starting now captures the object's value at the time of the call, not at the next animate().
  if (params.delay <= 0) of(*w).begin(of(*w).tweens_.back());
}

void Tweens::moveTo(SceneObject& o, const TweenParams& p) { add(o, Kind::move, p); }
void Tweens::rotateTo(SceneObject& o, const TweenParams& p) { add(o, Kind::rotate, p); }
void Tweens::scaleTo(SceneObject& o, const TweenParams& p) { add(o, Kind::scale, p); }

void Tweens::stop(SceneObject& object) {
  if (World* w = object.world())
    std::erase_if(of(*w).tweens_, [&](const Tween& t) { return !t.target || t.target.get() == &object; });
}

// Tweens still waiting out their delay count too.
size_t Tweens::count(const SceneObject& object) {
  World* w = object.world();
  if (!w) return 0;
  size_t n = 0;
  for (auto& t : of(*w).tweens_) n += t.target.get() == &object;
  return n;
}

// Must read the same space that set() writes, or the object would jump on the first frame. Scale
// is local whatever isLocal says. The target is dereferenced unchecked, so callers make sure it is
// alive.
vec3 Tweens::current(const Tween& t) const {
  const SceneObject& o = *t.target;
  switch (t.kind) {
    case Kind::move: return t.params.isLocal ? o.localPosition() : o.position();
    case Kind::rotate: return t.params.isLocal ? o.localEulerAngles() : o.eulerAngles();
    case Kind::scale: return o.localScale();
  }
  return vec3(0);
}

void Tweens::set(Tween& t, vec3 v) {
  SceneObject& o = *t.target;
  switch (t.kind) {
    case Kind::move: t.params.isLocal ? o.setLocalPosition(v) : o.setPosition(v); break;
    case Kind::rotate: t.params.isLocal ? o.setLocalEulerAngles(v) : o.setEulerAngles(v); break;
    case Kind::scale: o.setLocalScale(v); break;
  }
}

// Axes that were not given keep to equal to from, so set() writes their captured value back each
// frame and holds them still. A rotation from 350 to 10 degrees ends at 370: the remainder of -340
// by 360 is 20, which is added to 350.
void Tweens::begin(Tween& t) {
  t.started = true;
  t.from = current(t);
  t.to = t.from;
  const std::optional<float>* axes[3] = {&t.params.x, &t.params.y, &t.params.z};
  for (int i = 0; i < 3; ++i)
    if (*axes[i]) {
      float target = **axes[i];
      // Angles take the short way round.
      if (t.kind == Kind::rotate) target = t.from[i] + std::remainder(target - t.from[i], 360.0f);
      t.to[i] = target;
    }
  // Unset axes add nothing to the length: a move from (0, 0, 0) to (3, 4, 0) at speed 2 covers 5
  // units in 2.5 s.
  t.duration = t.params.speed > 0 ? glm::length(t.to - t.from) / t.params.speed : t.params.time;
}

void Tweens::animate(World& world) {
  const float dt = world.time.deltaTime;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    // Has to come before begin() and set(), which both use the target unchecked.
    if (!t.target) continue;
    if (!t.started) {
      t.waited += dt;
      if (t.waited < t.params.delay) continue;
      begin(t);
    }
    t.elapsed += dt;
    // A duration of 0, from a zero time or a speed tween already at its target, counts as complete
    // instead of dividing by zero.
    float f = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
    bool done = false;
    switch (t.params.loop) {
      case LoopType::none:
        // Cutting the fraction to exactly 1 makes the last write land on the end value, however
        // far the frame overshot.
        if (f >= 1) f = 1, done = true;
        break;
      // Elapsed time keeps growing and only its fraction is used: 2.3 runs through gives 0.3.
      case LoopType::loop: f = std::fmod(f, 1.0f); break;
      case LoopType::pingPong: {
        // One round trip is 2 long: 1.25 is folded to 0.75 on the way back, and 2.25 wraps to 0.25
        // on the way out.
        float c = std::fmod(f, 2.0f);
        f = c <= 1 ? c : 2 - c;
        break;
      }
    }
    set(t, t.from + (t.to - t.from) * ease(t.params.ease, f));
    // Only marked here; erasing inside the loop would shift the tweens still to be visited.
    if (done) t.target.reset();
  }
  std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
}

}  // namespace engine
