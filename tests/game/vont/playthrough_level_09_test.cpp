// Level 9: the bike rides the ring course, parks, turns into the robot and walks to the kiosk.
#include "tests/game/vont/level_win.hpp"

TEST(PlaythroughLevel09, TheAutopilotWinsTheBikeCourierRun) { vont_test::expectAutopilotWins({9, 600, 1}); }
