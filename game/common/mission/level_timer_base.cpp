#include "game/common/mission/level_timer_base.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace common {

void MissionLevelTimer::StartTimer(float from) {
  stop = false;
  timeLeft = totalTime = from;
  tick(0);
}

void MissionLevelTimer::onFrame() { tick(world().time.deltaTime); }

void MissionLevelTimer::tick(float dt) {
  if (stop) return;
  timeLeft -= dt;
  if (slider) slider->SetValue(totalTime != 0 ? timeLeft / totalTime : 0);
  // Ends once the whole minutes left, rounded down, turn negative.
  if (std::floor(timeLeft / 60) < 0) {
    stop = true;
    timeUp();
  }
  display();
}

}  // namespace common
