// Level 12: the car drives to the harbour, the robot clears the gunmen and the radio target, the car parks at the quay.
#include "tests/game/vont/level_win.hpp"

TEST(PlaythroughLevel12, TheAutopilotWinsTheGunPosts) { vont_test::expectAutopilotWins({12, 900, 1}); }
