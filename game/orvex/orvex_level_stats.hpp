#pragma once
// The record of one Orvex level, on its level root: the vehicle the player
// controls during each objective and where it starts, the objectives in order
// and the mission text. On the shared level record: playerVehicles,
// levelObjectives and levelInstruction are its vehicles, objectives and
// instruction.

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "game/common/mission/level_stats_base.hpp"

namespace orvex {

class Orvex_LevelStats : public common::MissionLevelStats {
 public:
  std::vector<engine::Ref<engine::SceneObject>> playerStartingPos;

  // Every objective needs its vehicle and that vehicle's start pose.
  std::string tablesProblem() const;
};

}  // namespace orvex
