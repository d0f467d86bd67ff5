/*
 * Turns the flags and numbers set on the component into tween requests once, on the first frame.
 * From then on the tweens run by themselves, and a later change to a field starts nothing here.
 */
#include "game/common/tween_effects.hpp"

#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(TweenEffects, engine::Behaviour, "TweenEffects") {
  type.field("move", &TweenEffects::move)
      .field("Rotate", &TweenEffects::Rotate)
      .field("scale", &TweenEffects::scale)
      .field("islocal", &TweenEffects::islocal)
      .field("x", &TweenEffects::x)
      .field("y", &TweenEffects::y)
      .field("time", &TweenEffects::time)
      .field("angle", &TweenEffects::angle)
      .field("speed", &TweenEffects::speed)
      .field("scaleX", &TweenEffects::scaleX)
      .field("scaleY", &TweenEffects::scaleY)
      .field("type", &TweenEffects::type)
      .field("loopType", &TweenEffects::loopType);
}

void TweenEffects::onFirstFrame() {
  using engine::Tweens;
  if (move)
    Tweens::moveTo(object(), {.x = x, .y = y, .time = time, .ease = type, .loop = loopType, .isLocal = islocal});
  // The turn is paced by its speed; its time only counts when no speed is given.
  if (Rotate) Tweens::rotateTo(object(), {.z = angle, .time = time, .speed = speed, .ease = type, .loop = loopType});
  // Both axes are passed together, so to scale one alone the other must hold the value it should
  // end at; its default is 1.
  if (scale) Tweens::scaleTo(object(), {.x = scaleX, .y = scaleY, .time = time, .ease = type, .loop = loopType});
}

}  // namespace common
