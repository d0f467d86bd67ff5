// Level 10: the plane flies the ring course and lands; the robot turns into the car and parks at the hangar.
#include "tests/game/vont/level_win.hpp"
#include "tests/support/pilots.hpp"

TEST(PlaythroughLevel10, ThePilotAndTheAutopilotWinTheSkyPatrol) {
  vont_test::expectAutopilotWins({10, 700, 1, {}, vont_test::planeLegs(playtest::RingCoursePilot())});
}
