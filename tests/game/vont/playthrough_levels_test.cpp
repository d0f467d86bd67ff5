// Levels 3 to 8 of "Vont_GamePlay" won by the playthrough autopilot and the level pilot
// with virtual inputs, UI taps and swipes only: the win adds the level's points to
// "Reward", raises "UnlockedLevels" to the level, and the analytics texts come in order.

#include <gtest/gtest.h>

#include "tests/game/vont/level_win.hpp"
#include "tests/support/vont/vont_pilot.hpp"

namespace vont_test {
namespace {

class PlaythroughLevel : public ::testing::TestWithParam<WinCase> {};

TEST_P(PlaythroughLevel, TheAutopilotWinsTheLevel) { expectAutopilotWins(GetParam()); }

WinCase withLevelPilot(int level, int points, int shootingStatus = 0) {
  return {level, points, shootingStatus, {}, LevelPilot()};
}

INSTANTIATE_TEST_SUITE_P(Vont, PlaythroughLevel,
                         ::testing::Values(withLevelPilot(3, 300), withLevelPilot(4, 400), withLevelPilot(5, 500),
                                           withLevelPilot(6, 600), withLevelPilot(7, 700), withLevelPilot(8, 800, 1)),
                         ByLevel());

}  // namespace
}  // namespace vont_test
