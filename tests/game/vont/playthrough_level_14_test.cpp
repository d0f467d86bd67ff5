// Level 14: the robot shoots down the gunships and the getaway cars, becomes the bike and refuels at the pumps.
#include "tests/game/vont/level_win.hpp"

TEST(PlaythroughLevel14, TheAutopilotWinsTheAirRaid) { vont_test::expectAutopilotWins({14, 1200, 1}); }
