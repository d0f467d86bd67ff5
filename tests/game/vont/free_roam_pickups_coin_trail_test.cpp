// A coin trail laid one coin at a time along a waypoint path, driven by a car
// through real trigger volumes: placement, completion, a failed trail going on
// from its next waypoint, and the trail's set-up rule.

#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "kits/waypoints/waypoint_path.hpp"
#include "tests/game/vont/free_roam_pickups_scene.hpp"

namespace vont_test {
namespace {

using vont::CoinMissionController;

class CoinTrailTest : public FreeRoamScene {
 protected:
  engine::SceneObject& trailObject = world.create("Trail");
  kits::WaypointPath& path = trailObject.add<kits::WaypointPath>();
  CoinMissionController& trail = trailObject.add<CoinMissionController>();
  engine::Text& totalCounter = world.create("Total").add<engine::Text>();
  engine::SceneObject& car = form(Form::car);

  explicit CoinTrailTest(int waypoints = 6) {
    // Waypoints at varied heights: every coin lies at the pickup height anyway.
    for (int i = 0; i < waypoints; ++i) path.points.push_back(vec3(20.0f * i, 3.0f * i, 0));
    trail.pathmanager = &path;
    trail.coin = makeTemplate("Coin", [](engine::SceneObject& c) {
      auto& box = c.add<engine::BoxCollider>();
      box.size = vec3(2);
      box.isTrigger = true;
      auto& coin = c.add<vont::CollectPickup>();
      coin.isAmmoPickup = coin.isMissionCoin = true;
    });
    manager.coinsMissions.emplace_back(&trailObject);
    manager.totalCounter = &totalCounter;
    frames(1);
  }

  // What the manager's acceptance of coin mission 1 does for the trail.
  void accept() {
    manager.currentCointController = 0;
    manager.isMissionAssigned = true;
    manager.isCarMission = false;
    manager.stop = false;
    trail.coinInitializer();
  }

  // The coin lying now (exactly one), or null.
  engine::SceneObject* onlyCoin() {
    std::vector<engine::SceneObject*> coins = named("Coin");
    return coins.size() == 1 ? coins[0] : nullptr;
  }
};

TEST_F(CoinTrailTest, SixWaypointsLayFiveCoinsOneAtATimeAndTheFifthCompletes) {
  EXPECT_EQ(trail.counter, 5);
  accept();
  EXPECT_EQ(totalCounter.text, "5");
  for (int k = 1; k <= 5; ++k) {
    engine::SceneObject* coin = onlyCoin();
    ASSERT_TRUE(coin) << "coin " << k;
    EXPECT_NEAR(coin->position().x, 20.0f * k, 1e-3) << "coin " << k << " lies at waypoint " << k;
    EXPECT_NEAR(coin->position().y, vont::kPickupHeight, 1e-3);
    EXPECT_NEAR(std::abs(glm::dot(coin->rotation(), engine::fromEuler(vec3(-90, 0, 0)))), 1, 1e-5) << "lying flat";
    driveThrough(car, coin->position());
    EXPECT_EQ(manager.currentCount, k == 5 ? 0 : k);
  }
  EXPECT_TRUE(named("Coin").empty());
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(manager.currentCointController, -1);
  EXPECT_EQ(manager.totalScore, 2000) << "the mission's points, and nothing for the coins themselves";
  EXPECT_FALSE(manager.isMissionAssigned);
}

TEST_F(CoinTrailTest, AFailedTrailGoesOnFromItsNextWaypointAndItsCoinStays) {
  accept();
  driveThrough(car, onlyCoin()->position());  // coin 1
  ASSERT_TRUE(onlyCoin());
  manager.stop = true;  // the clock ran out; coin 2 is left lying
  manager.isMissionAssigned = false;
  accept();
  std::vector<engine::SceneObject*> coins = named("Coin");
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(trail.count, 3) << "the trail goes on at waypoint 3";
}

TEST_F(CoinTrailTest, ResetStartsTheTrailAgainFromTheStart) {
  accept();
  accept();
  trail.resetCoins();
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(trail.counter, 5);
  EXPECT_EQ(manager.currentCointController, -1);
}

// The offer reads the trail's coins and the clock, and an accepted trail runs
// on the clock it offered.
TEST_F(CoinTrailTest, TheOfferNamesTheCoinsAndTheClockTheTrailRunsOn) {
  engine::Text& offer = world.create("Offer").add<engine::Text>();
  manager.missionCoinText = &offer;
  manager.currentCointController = 0;
  manager.EnableCoinMissionPanel();
  int minutes = -1, seconds = -1;
  char end = 0;
  ASSERT_EQ(std::sscanf(offer.text.c_str(), "Collect all 5 coins in %d:%2d%c", &minutes, &seconds, &end), 3)
      << offer.text;
  EXPECT_EQ(end, '.');
  const int offered = 60 * minutes + seconds;
  EXPECT_GE(offered, 60);
  EXPECT_LT(offered, 120);
  manager.AcceptCoinMission();
  EXPECT_FLOAT_EQ(manager.timeLeft, static_cast<float>(offered));
}

class SixCoinTrailTest : public CoinTrailTest {
 protected:
  SixCoinTrailTest() : CoinTrailTest(7) {}
};

// A trail that runs out of time shows how far it got: the coins taken of the
// trail's total, counted on by a watched video's continue.
TEST_F(SixCoinTrailTest, TheFailedTrailShowsTheCoinsTakenAndTheVideoCountsOn) {
  engine::Text& taken = world.create("Taken").add<engine::Text>();
  manager.enemyCounter = &taken;
  manager.currentCointController = 0;
  manager.AcceptCoinMission();
  for (int k = 0; k < 4; ++k) driveThrough(car, onlyCoin()->position());
  manager.timeLeft = 0.05f;
  frames(5);
  ASSERT_TRUE(manager.stop) << "the clock ran out";
  EXPECT_EQ(taken.text + " / " + totalCounter.text, "4 / 6");
  manager.rewardVideoComplete();
  driveThrough(car, onlyCoin()->position());
  EXPECT_EQ(taken.text + " / " + totalCounter.text, "5 / 6");
}

class ShortTrailTest : public CoinTrailTest {
 protected:
  ShortTrailTest() : CoinTrailTest(1) {}
};

TEST_F(ShortTrailTest, APathWithoutACoinPaysNothingAndIsRefused) {
  engine::log::Capture log;
  accept();
  EXPECT_TRUE(log.contains("Coin trail 'Trail' needs a pathmanager with at least 2 waypoints"));
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(manager.currentCointController, 0) << "the mission was not completed";
  EXPECT_FALSE(trail.problem().empty());
  trail.pathmanager = nullptr;
  EXPECT_FALSE(trail.problem().empty());
}

}  // namespace
}  // namespace vont_test
