// Level 13: the car and the bike are loaded onto the carrier truck, the robot walks through the depot gate.
#include "tests/game/vont/level_win.hpp"

TEST(PlaythroughLevel13, TheAutopilotWinsTheCarrierConvoy) {
  // The bike lines up behind the truck; the robot comes to the gate from the south.
  vont_test::expectAutopilotWins({13, 1000, 1, {{}, {engine::vec3(-125, 0, 161)}, {engine::vec3(-75, 0, 156)}}});
}
