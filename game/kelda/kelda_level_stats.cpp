#include "game/kelda/kelda_level_stats.hpp"

#include "game/kelda/kelda_level_rules.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_LevelStats, engine::Behaviour, "Kelda_LevelStats") {
  common::describeLevelStats(type);
  type.field("healthBar", &Kelda_LevelStats::healthBar).check([](const Kelda_LevelStats& stats) {
    if (std::string problem = stats.chainProblem(); !problem.empty()) return problem;
    // A clock started at 0 or less runs out on the level's first frame of play.
    if (!(stats.levelTime > 0)) return std::string("a 'levelTime' above 0 seconds");
    return objectiveRobotsProblem(stats);
  });
}

}  // namespace kelda
