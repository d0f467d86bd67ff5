#pragma once
// The level clock shared by the mission games: counts scaled time down from the
// time it was started with, shows the fraction left on a slider, and hands over
// to the game (timeUp) once the time has run out.

#include "engine/core/component.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/slider.hpp"

namespace common {

class MissionLevelTimer : public engine::Behaviour {
 public:
  float timeLeft = 180;  // seconds
  bool stop = true;      // the timer does not run while set
  float totalTime = 0;   // the time it was started with
  engine::Ref<engine::Slider> slider;

  void StartTimer(float from);
  void onFrame() override;
  // One step of the clock by `dt` seconds; nothing while stopped.
  void tick(float dt);

 protected:
  virtual void timeUp() = 0;
  // Shows the clock after each step, the time-up step included; the base shows
  // only the fraction left on `slider`.
  virtual void display() {}
};

template <class T>
void describeLevelTimer(engine::TypeBuilder<T>& type) {
  using B = MissionLevelTimer;
  type.field("timeLeft", static_cast<float T::*>(&B::timeLeft))
      .field("stop", static_cast<bool T::*>(&B::stop))
      .field("totalTime", static_cast<float T::*>(&B::totalTime))
      .field("slider", static_cast<engine::Ref<engine::Slider> T::*>(&B::slider))
      .method("StartTimer", static_cast<void (T::*)(float)>(&B::StartTimer));
}

}  // namespace common
