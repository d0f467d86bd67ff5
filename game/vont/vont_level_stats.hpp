#pragma once
// The record of one mission level, on each level root: its objectives in play
// order, the player's scene object for each objective, the time limit, the
// reward and the briefing texts.

#include "game/common/mission/level_stats_base.hpp"

namespace vont {

class Vont_LevelStats : public common::MissionLevelStats {};

}  // namespace vont
