/*
 * Registers the level record with the engine and has its per-objective tables checked. The check
 * hands each loaded record to tablesProblem(), which measures the vehicle and start pose tables
 * against the number of objectives.
 */
#include "game/orvex/orvex_level_stats.hpp"

#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_LevelStats, engine::Behaviour, "Orvex_LevelStats") {
  using B = common::MissionLevelStats;
  using S = Orvex_LevelStats;
  // memberOf lets a member of the shared base record be bound as a field of this type.
  type.field("playerVehicles", common::memberOf<S>(&B::objVehicles))
      .field("playerStartingPos", &S::playerStartingPos)
      .field("levelObjectives", common::memberOf<S>(&B::objectives))
      .field("levelInstruction", common::memberOf<S>(&B::instruction))
      .check([](const S& stats) { return stats.tablesProblem(); });
}

std::string Orvex_LevelStats::tablesProblem() const {
  return common::perObjectiveProblem(objectives.size(), "in 'levelObjectives'",
                                     {{"playerVehicles", objVehicles.size(), "vehicle"},
                                      {"playerStartingPos", playerStartingPos.size(), "start pose"}});
}

}  // namespace orvex
