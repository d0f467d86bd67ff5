/*
 * Checks a level's tables against its number of objectives and words the first shortfall as a
 * message.
 */
#include "game/common/mission/level_stats_base.hpp"

namespace common {

std::string perObjectiveProblem(size_t objectives, std::string_view why,
                                std::initializer_list<PerObjectiveTable> tables) {
  for (const PerObjectiveTable& table : tables) {
    // Longer tables pass; only a missing element matters.
    if (table.size >= objectives) continue;
    std::string problem = "'" + std::string(table.name) + "' with one " + std::string(table.element) + " for each of the " +
                          std::to_string(objectives) + " objectives";
    if (!why.empty()) problem += " " + std::string(why);
    return problem + "; it has " + std::to_string(table.size);
  }
  return "";
}

// With three objectives, updateVehicle set and two vehicles, the text ends "for each of the 3
// objectives of a level with updateVehicle set; it has 2".
std::string MissionLevelStats::chainProblem() const {
  if (objectives.empty()) return "a level with at least one objective in 'objectives'";
  if (updateVehicle)
    return perObjectiveProblem(objectives.size(), "of a level with updateVehicle set",
                               {{"objVehicles", objVehicles.size(), "vehicle"}});
  return "";
}

}  // namespace common
