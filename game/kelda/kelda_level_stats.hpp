#pragma once
// The record of one Kelda level, on each level root: the shared mission record
// (objectives, vehicles, time, points, texts, truck and vehicle-switch flags)
// and whether the level shows the player's health bar.

#include "game/common/mission/level_stats_base.hpp"

namespace kelda {

class Kelda_LevelStats : public common::MissionLevelStats {
 public:
  bool healthBar = false;  // the manager shows its health panel at level start
};

}  // namespace kelda
