// The advertising adapter: the platform kind picks the provider, every call is
// traced, and the local provider's house adverts and videos run on the frame clock.

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/local_ads.hpp"
#include "engine/services/platform.hpp"

namespace {
using engine::ads::LocalAdProvider;
using engine::platform::Kind;

// Drives the advertising functions as a game would and looks at three results: which provider is
// chosen, what is traced, and what the local provider shows. Provider and platform kind are
// global, so the fixture puts both back after each test. Videos and interstitials end only as a
// world's clock advances, so the timing test steps a world by hand.
class Ads : public testing::Test {
 protected:
  void TearDown() override {
    engine::ads::setProvider(nullptr);
    engine::platform::setKind(Kind::desktop);
  }
};

TEST_F(Ads, AdvertsExistOnlyOnPhones) {
  const std::pair<Kind, bool> cases[] = {{Kind::desktop, false}, {Kind::android, true}, {Kind::ios, true}};
  for (auto [kind, shown] : cases) {
    // The kind has to be set before initialize, which picks the provider from it.
    engine::platform::setKind(kind);
    engine::ads::initialize(true);
    EXPECT_EQ(dynamic_cast<LocalAdProvider*>(&engine::ads::provider()) != nullptr, shown)
        << engine::platform::name(kind);
    EXPECT_EQ(engine::ads::rewardedVideoAvailable(5), shown) << engine::platform::name(kind);
  }
}

TEST_F(Ads, EveryCallIsTraced) {
  engine::trace::Capture trace;
  engine::World world;
  engine::ads::initialize(true);
  engine::ads::showInterstitial(3);
  auto banner = engine::ads::createBanner();
  engine::ads::showBanner(0, banner);
  engine::ads::hideBanner(banner);
  engine::ads::showRewardedVideo(0);
  auto events = trace.named("ad");
  // Six calls but five events: createBanner leaves none. The count is asserted before the events
  // are indexed.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["call"], "initialize");
  EXPECT_EQ(events[0]["consent"], true);
  EXPECT_TRUE(events[0]["placement"].is_null());
  EXPECT_EQ(events[1]["call"], "showInterstitial");
  EXPECT_EQ(events[1]["placement"], 3);
  EXPECT_EQ(events[2]["call"], "showBanner");
  EXPECT_EQ(events[3]["call"], "hideBanner");
  EXPECT_EQ(events[4]["call"], "showRewardedVideo");
  EXPECT_EQ(events[4]["placement"], 0);
}

TEST_F(Ads, TheLocalProviderShowsHouseAdvertsAndCompletesVideos) {
  auto local = std::make_shared<LocalAdProvider>();
  local->interstitialSeconds = 1;
  local->videoSeconds = 2;
  // A provider set by hand stays in place through initialize, even on the desktop kind, as the
  // consent that reaches it below shows.
  engine::ads::setProvider(local);
  engine::World world;
  engine::trace::Capture trace;

  engine::ads::showInterstitial(0);
  EXPECT_EQ(local->current().kind, LocalAdProvider::PanelKind::none) << "nothing before initialising";
  engine::ads::initialize(true);
  EXPECT_TRUE(local->consent());

  auto banner = engine::ads::createBanner();
  engine::ads::showBanner(0, banner);
  EXPECT_TRUE(local->bannerShown(banner));
  engine::ads::hideBanner(banner);
  EXPECT_FALSE(local->bannerShown(banner));

  engine::ads::showInterstitial(2);
  EXPECT_EQ(local->current().kind, LocalAdProvider::PanelKind::interstitial);
  // One panel at a time: the interstitial has to end before a video can be offered.
  EXPECT_FALSE(engine::ads::rewardedVideoAvailable(5)) << "not while a panel is up";
  // Just over the one second set above, so the panel has closed by itself.
  world.advance(1.1);
  EXPECT_EQ(local->current().kind, LocalAdProvider::PanelKind::none);

  std::vector<int> completed;
  // Declared before the subscription so that the callback can capture it by reference and read the
  // id assigned later. The callback removes itself while it is being called, which the service has
  // to allow.
  int id = 0;
  id = engine::ads::subscribeVideoCompleted([&](int placement) {
    completed.push_back(placement);
    engine::ads::unsubscribeVideoCompleted(id);
  });
  ASSERT_TRUE(engine::ads::rewardedVideoAvailable(5));
  engine::ads::showRewardedVideo(5);
  world.advance(1.0);
  EXPECT_TRUE(completed.empty());
  // 1.0 + 1.1 = 2.1 seconds, past the two set above; the callback gets the placement that was
  // asked for.
  world.advance(1.1);
  EXPECT_EQ(completed, std::vector<int>{5});

  // Unsubscribed: a second video reaches nobody; a closed video never completes.
  engine::ads::showRewardedVideo(5);
  world.advance(2.1);
  engine::ads::showRewardedVideo(5);
  local->close();
  world.advance(2.1);
  EXPECT_EQ(completed, std::vector<int>{5});
  // Neither the end of a video nor close() adds an "ad" event, so the last request is still the
  // newest.
  EXPECT_EQ(trace.named("ad").back()["call"], "showRewardedVideo");
}

}  // namespace
