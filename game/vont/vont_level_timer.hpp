#pragma once
// The mission level clock on the manager's scene object. When the time runs
// out a mission is lost; free roam ends as a win.

#include "game/common/mission/level_timer_base.hpp"

namespace vont {

class Vont_LevelTimer : public common::MissionLevelTimer {
 protected:
  void timeUp() override;
};

}  // namespace vont
