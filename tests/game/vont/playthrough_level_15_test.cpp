// Level 15: the plane flies the rings and lands, the robot clears the apron, the car drives past the
// drums to the checkpoint and the pumps, and the robot walks through the HQ gate.
#include "tests/game/vont/level_win.hpp"
#include "tests/support/pilots.hpp"

TEST(PlaythroughLevel15, ThePilotAndTheAutopilotWinTheFinale) {
  using engine::vec3;
  vont_test::expectAutopilotWins(
      {15, 2000, 1,
       // The car leaves the apron through the gap in the runway fence (x = 159) onto the x = 150 road,
       // turns off west along the road to the pumps, and the robot lines up with the HQ gate.
       {{}, {}, {}, {}, {}, {vec3(150, 0, -22)}, {vec3(130, 0, -77), vec3(110, 0, -80)}, {}, {},
        {vec3(92, 0, -62), vec3(84, 0, -62)}},
       vont_test::planeLegs(playtest::RingCoursePilot())});
}
