// Level 11: the robot boards the car, which weaves past the drums, parks, and turns back into the robot.
#include "tests/game/vont/level_win.hpp"

TEST(PlaythroughLevel11, TheAutopilotWinsTheHazardRun) {
  // From the checkpoint west along the avenue before turning north, clear of the blocks.
  vont_test::expectAutopilotWins({11, 800, 1, {{}, {}, {engine::vec3(-147, 0, -76)}}});
}
