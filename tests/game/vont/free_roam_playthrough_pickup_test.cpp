// Free roam from the scene's start with virtual inputs only: the car drives
// through the nearest score pickup, is paid its 20 points, and 10 s later its
// spawner has laid a new one in the same place (which the car, stopped there,
// takes again).

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

TEST(FreeRoamPlaythrough, TheCarTakesAScorePickupAndItIsRenewed) {
  PlaythroughOptions options;
  options.limit = 120;
  FreeRoamPlaythrough play(FreeRoamTarget::scorePickup, options);
  ASSERT_TRUE(play.loaded());
  auto& level = static_cast<FreeRoamLevel&>(play.level());
  play.step();
  engine::SceneObject* pickup = level.chosenTarget();
  ASSERT_NE(pickup, nullptr);
  const engine::vec3 spot = pickup->position();

  const PlaythroughResult result = play.run();
  EXPECT_EQ(result.outcome, Outcome::won) << "pickup at " << spot.x << " " << spot.y << " " << spot.z << ", player at "
      << level.player()->position().x << " " << level.player()->position().y << " " << level.player()->position().z;
  EXPECT_EQ(play.freeRoam()->totalScore, 20);
  EXPECT_TRUE(result.errors.empty()) << joined(result.errors);

  auto pickupsAtTheSpot = [&] {
    int n = 0;
    for (auto* p : play.world().findObjectsOfType<vont::CollectPickup>())
      if (playtest::flatDistance(p->object().position(), spot) < 1) ++n;
    return n;
  };
  EXPECT_EQ(pickupsAtTheSpot(), 0);
  const double renewAt = play.now() + 10;
  while (play.now() < renewAt) play.step();
  // The car still stands on the spot: the new pickup is laid under it and paid again.
  EXPECT_EQ(pickupsAtTheSpot() + play.freeRoam()->totalScore / 20, 2);
}

}  // namespace
}  // namespace vont_test
