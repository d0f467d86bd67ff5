/*
 * Scans the objectives in list order, checks each walking robot found beneath them for an Animator
 * on its own scene object, and returns a message about the first one without it, which the level
 * record's check passes on.
 */
#include "game/kelda/kelda_level_rules.hpp"

#include "engine/anim/animator.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/kelda_level_stats.hpp"

namespace kelda {

std::string objectiveRobotsProblem(const Kelda_LevelStats& stats) {
  for (const auto& objective : stats.objectives) {
    // An empty objective slot is skipped, not reported.
    if (!objective) continue;
    for (const auto* robot : objective->getAllInChildren<Kelda_EnemyFireGroundedRobot>(true))
      if (!robot->object().get<engine::Animator>())
        return "an animation controller on every walking robot under an objective; '" + robot->object().name +
               "' under '" + objective->name + "' has none, so it is never removed and the objective never completes";
  }
  return "";
}

}  // namespace kelda
