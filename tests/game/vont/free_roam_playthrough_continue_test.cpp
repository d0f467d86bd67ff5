// The rewarded continue on an Android phone, with virtual inputs and taps
// only: the car accepts the coin trail nearest the start and then stands still
// until the clock runs out; the failed dialog's WATCH VIDEO shows rewarded
// video 0 (the house advert's countdown covers the screen and holds the game
// still), the completed video gives the trail a new clock, and the car then
// collects every coin and is paid for the mission.

#include <gtest/gtest.h>

#include "engine/services/ad_panel.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"
#include "tests/support/vont/on_android.hpp"

namespace vont_test {
namespace {

struct ContinueRun {
  bool failed = false;    // the failed dialog has shown
  bool advertSeen = false;
  double advertFrozeAt = -1;  // game time while the video showed
  bool frozen = true;

  FreeRoamGoal goal() {
    FreeRoamGoal g;
    g.target = [this](const FreeRoamLevel& level) -> engine::SceneObject* {
      auto* fm = FreeRoamLevel::freeRoam();
      if (shows(fm->missionOver.get())) failed = true;
      if (!fm->isMissionAssigned)
        return level.nearest<vont::CollectPickup>([](const vont::CollectPickup& p) { return p.isCoinPickup; });
      return failed ? level.nextCoin() : nullptr;  // first let the clock run out
    };
    g.won = [](const FreeRoamLevel&) { return shows(FreeRoamLevel::freeRoam()->missionComplete.get()); };
    g.dialogs = [](const FreeRoamLevel&) {
      auto* fm = FreeRoamLevel::freeRoam();
      return std::vector<engine::SceneObject*>{fm->missionCoinPanel.get(), fm->missionOver.get()};
    };
    return g;
  }

  // Every frame: while the advert covers the screen the game's clock stands.
  bool watch(playtest::Playthrough& p) {
    engine::SceneObject* advert = p.world().find(engine::ads::AdPanel::kObjectName);
    if (shows(advert)) {
      advertSeen = true;
      if (advertFrozeAt < 0) advertFrozeAt = p.world().time.time;
      if (p.world().time.time > advertFrozeAt + 0.05) frozen = false;
    }
    return false;
  }
};

TEST(FreeRoamContinue, AFailedTrailWatchesRewardedVideoZeroAndIsThenWon) {
  OnAndroid android;
  ContinueRun run;
  PlaythroughOptions options;
  options.limit = 360;
  options.shoot = false;
  options.pilot = [&run](playtest::Playthrough& p, std::set<std::string>&) { return run.watch(p); };
  FreeRoamPlaythrough play(run.goal(), options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult result = play.run();
  ASSERT_EQ(result.outcome, Outcome::won);
  EXPECT_TRUE(run.failed) << "the trail never failed";
  EXPECT_TRUE(run.advertSeen) << "the video did not show";
  EXPECT_TRUE(run.frozen) << "the game ran on under the video";
  auto* fm = play.freeRoam();
  EXPECT_GE(fm->totalScore, vont::FreeModeManager::kCoinMissionPoints);
  EXPECT_FALSE(shows(fm->missionOver.get()));

  EXPECT_EQ(play.adCalls(), (std::vector<std::string>{"showRewardedVideo 0", "videoCompleted 0"}));
  EXPECT_TRUE(play.analytics().empty()) << joined(play.analytics());
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace
}  // namespace vont_test
