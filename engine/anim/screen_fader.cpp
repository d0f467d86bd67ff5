/*
 * Plays queued fades one after another: queue() appends them, and onFrame() moves coverage from
 * where the last fade ended to the front fade's target.
 */
#include "engine/anim/screen_fader.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace engine {

void ScreenFader::queue(float target, float duration) {
  if (fades_.empty()) {
    startCoverage_ = coverage_;
    elapsed_ = 0;
  }
  fades_.push_back({target, std::max(0.0f, duration)});
}

void ScreenFader::onFrame() {
  float dt = world().time.unscaledDeltaTime;
  while (!fades_.empty()) {
    const Fade f = fades_.front();
    elapsed_ += dt;
    if (f.duration > 0 && elapsed_ < f.duration) {
      coverage_ = startCoverage_ + (f.target - startCoverage_) * (elapsed_ / f.duration);
      return;
    }
    // After a 0.1 s fade in, a 0.25 s frame leaves 0.15 s, so a 1 s fade out already stands at
    // 0.85.
    dt = f.duration > 0 ? elapsed_ - f.duration : dt;  // time left over goes to the next fade
    coverage_ = f.target;
    fades_.pop_front();
    startCoverage_ = coverage_;
    elapsed_ = 0;
    if (fades_.empty() || dt <= 0) return;
  }
}

ENGINE_REGISTER(ScreenFader, engine::Behaviour, "ScreenFader") {
  type.field("color", &ScreenFader::color);
}

}  // namespace engine
