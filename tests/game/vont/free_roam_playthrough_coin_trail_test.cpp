// Free roam from the scene's start with virtual inputs only: the car drives to
// the nearest coin-mission marker, accepts the offer, collects every coin of
// the trail in turn and is paid for the completed mission.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/vont/free_mode_manager.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

TEST(FreeRoamPlaythrough, TheCarAcceptsACoinTrailAndCollectsEveryCoin) {
  PlaythroughOptions options;
  options.limit = 240;
  FreeRoamPlaythrough play(FreeRoamTarget::coinTrail, options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult result = play.run();
  EXPECT_EQ(result.outcome, Outcome::won);
  auto* fm = play.freeRoam();
  ASSERT_NE(fm, nullptr);
  EXPECT_GE(fm->totalScore, vont::FreeModeManager::kCoinMissionPoints);
  EXPECT_TRUE(fm->missionComplete->activeInHierarchy());
  EXPECT_FALSE(fm->gameOver);
  EXPECT_TRUE(result.errors.empty()) << joined(result.errors);
}

}  // namespace
}  // namespace vont_test
