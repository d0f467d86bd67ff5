#pragma once
// The Kelda level clock on the manager's scene object: when the time runs out
// the level is lost.

#include "game/common/mission/level_timer_base.hpp"

namespace kelda {

class Kelda_LevelTimer : public common::MissionLevelTimer {
 protected:
  void timeUp() override;
};

}  // namespace kelda
