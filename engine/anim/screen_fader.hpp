#pragma once
// A full-screen cover for fades. fadeIn brings the cover in (the screen goes
// to `color`), fadeOut takes it away. A request made while another fade runs
// waits for it, so "fade in over 0.1 s, then out over 1 s" asked in one frame
// plays both in turn. Runs on unscaled time, so fades finish during a pause.
// The renderer draws `color` with alpha coverage() over everything.

#include <deque>

#include "engine/core/component.hpp"

namespace engine {

class ScreenFader : public Behaviour {
 public:
  Color color{0, 0, 0, 1};

  void fadeIn(float duration) { queue(1, duration); }
  void fadeOut(float duration) { queue(0, duration); }
  float coverage() const { return coverage_; }  // 0 clear .. 1 covered
  bool fading() const { return !fades_.empty(); }

  void onFrame() override;

 private:
  struct Fade {
    float target, duration;
  };
  void queue(float target, float duration);
  std::deque<Fade> fades_;
  float coverage_ = 0;
  float startCoverage_ = 0;
  float elapsed_ = 0;
};

}  // namespace engine
