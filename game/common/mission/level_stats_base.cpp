#include "game/common/mission/level_stats_base.hpp"

namespace common {

std::string MissionLevelStats::chainProblem() const {
  if (objectives.empty()) return "a level with at least one objective in 'objectives'";
  if (updateVehicle && objVehicles.size() < objectives.size())
    return "'objVehicles' with one vehicle for each of the " + std::to_string(objectives.size()) +
           " objectives of a level with updateVehicle set; it has " + std::to_string(objVehicles.size());
  return "";
}

}  // namespace common
