#pragma once
// The Orvex level clock, which is also the plane's fuel gauge: it counts scaled
// time down from the length the manager starts it with, shows the seconds left
// on the time and fuel sliders (whose range follows that length) and keeps the
// two-digit minute and second texts. When the time is up the level is lost.

#include <string>

#include "engine/data/registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/common/mission/level_timer_base.hpp"

namespace orvex {

class Orvex_Timer : public common::MissionLevelTimer {
 public:
  Orvex_Timer() { timeLeft = 300; }

  engine::Ref<engine::Slider> timeSlider;
  engine::Ref<engine::Slider> fuelSlider;
  float minutes = 0, seconds = 0;
  std::string minuteText, secondsText;

 protected:
  void timeUp() override;
  void display() override;
};

}  // namespace orvex
