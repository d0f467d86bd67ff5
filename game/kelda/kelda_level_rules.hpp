#pragma once
// What a Kelda level record needs of its objectives beyond the shared chain
// rules: every walking robot under an objective can be removed when it dies.

#include <string>

namespace kelda {

class Kelda_LevelStats;

// Empty when every walking robot under the level's objectives carries an
// animation controller; otherwise what was expected. A dead robot is removed
// by the controller's schedule, and its objective completes only once its last
// robot is gone, so a robot without one holds the level forever.
std::string objectiveRobotsProblem(const Kelda_LevelStats& stats);

}  // namespace kelda
