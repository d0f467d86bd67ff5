// Level 10: the plane flies the ring course and lands; the robot turns into the car and parks at the hangar.
#include <memory>

#include "tests/support/pilots.hpp"
#include "tests/game/vont/playthrough_levels_b.hpp"

TEST(PlaythroughLevel10, ThePilotAndTheAutopilotWinTheSkyPatrol) {
  auto pilot = std::make_shared<playtest::RingCoursePilot>();
  vont_test::expectAutopilotWins({10, 700, {}, [pilot](playtest::Playthrough& play, engine::SceneObject& p) { return (*pilot)(play, p); }});
}
