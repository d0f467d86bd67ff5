// Free-roam pickups entered by the player: guns for vehicles only, points and
// stunt points, coins that count only for their own running trail, health,
// and the coin-mission markers numbered by their tags.

#include <ostream>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "kits/waypoints/waypoint_path.hpp"
#include "tests/game/vont/free_roam_pickups_scene.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using vont::CollectPickup;

// The pickup under test lies at the origin, while the trails of trail() run along z = 50, so a car
// driven through a coin does not enter this pickup as well.
const vec3 kPickupAt{0, 0, 0};

// The pickup starts with no kind chosen. Each test sets the flags it needs, then moves a body in
// and reads what changed on the manager. The members are built in the order written, so
// `pickupObject` must stay ahead of the two that use it.
class PickupTest : public FreeRoamScene {
 protected:
  engine::SceneObject& pickupObject = zone("Pickup", kPickupAt, vec3(2));
  CollectPickup& pickup = pickupObject.add<CollectPickup>();
  // Turns false once the pickup's object is destroyed. Ask this after a drive, since `pickup` and
  // `pickupObject` are plain references and may no longer refer to anything.
  engine::Ref<engine::SceneObject> alive{&pickupObject};

  // A coin trail of `waypoints` points 10 m apart along x, with a coin template
  // that is a mission coin.
  vont::CoinMissionController& trail(const std::string& name, int waypoints) {
    engine::SceneObject& o = world.create(name);
    auto& path = o.add<kits::WaypointPath>();
    // Four waypoints lie at x = 10, 20, 30 and 40. The first is only the start, so the first coin
    // lies at x = 20 and the second at x = 30.
    for (int i = 0; i < waypoints; ++i) path.points.push_back(vec3(10.0f * (i + 1), 0, 50));
    auto& t = o.add<vont::CoinMissionController>();
    t.pathmanager = &path;
    t.coin = makeTemplate("Coin", [](engine::SceneObject& c) {
      auto& box = c.add<engine::BoxCollider>();
      box.size = vec3(2);
      box.isTrigger = true;
      auto& coin = c.add<CollectPickup>();
      // Both flags matter: as a mission coin it counts for its own running trail, and as a point
      // pickup it is worth 20 when that trail is not running.
      coin.isAmmoPickup = coin.isMissionCoin = true;
      c.add<kits::MinimapMarker>();
    });
    // The order of the calls numbers the trails: the first one made has index 0 in
    // `currentCointController` and is named by the tag "1".
    manager.coinsMissions.emplace_back(&o);
    return t;
  }
};

// Form and tag vary separately, because neither is enough alone: a robot tagged "Player" is
// refused, and so is a car with another tag.
struct GunCase {
  const char* name;
  Form kind;
  const char* tag;
  bool taken;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of the case type.
void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name << (c.taken ? ": taken" : ": stays"); }

class GunPickupTable : public PickupTest, public ::testing::WithParamInterface<GunCase> {};

TEST_P(GunPickupTable, OnlyACarOrABikeTakesTheGuns) {
  const GunCase& c = GetParam();
  pickup.isGunPickup = true;
  engine::SceneObject& gun = world.create("Gun");
  // Starts switched off, so that finding it active afterwards can only come from the pickup.
  gun.setActive(false);
  manager.weapons.emplace_back(&gun);
  engine::SceneObject& player = form(c.kind, c.tag);
  driveThrough(player, kPickupAt);
  // Both results are compared with the same flag: a refused pickup must stay and must leave the
  // gun off.
  EXPECT_EQ(!alive, c.taken);
  EXPECT_EQ(gun.activeSelf(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Forms, GunPickupTable,
                         ::testing::Values(GunCase{"car", Form::car, "Player", true},
                                           GunCase{"bike", Form::bike, "Player", true},
                                           GunCase{"robotTaggedPlayer", Form::robot, "Player", false},
                                           GunCase{"walkingRobot", Form::robot, "CharPlayer", false},
                                           GunCase{"carNotThePlayers", Form::car, "TrafficCar", false}),
                         testing_support::ByName());

// `points` is the total after all `entries`, not the worth of one: the stunt pickup is entered
// twice at 50 each, which makes 100, and is still there.
struct AmmoCase {
  const char* name;
  bool stunt;
  int entries;
  int points;
  bool removed;
};

void PrintTo(const AmmoCase& c, std::ostream* os) { *os << c.name << ": " << c.points << " points"; }

class AmmoPickupTable : public PickupTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoPickupTable, PointsOnEachEntryAStuntPickupStays) {
  const AmmoCase& c = GetParam();
  pickup.isAmmoPickup = true;
  pickup.isStuntPickup = c.stunt;
  engine::SceneObject& car = form(Form::car);
  for (int i = 0; i < c.entries; ++i) driveThrough(car, kPickupAt);
  EXPECT_EQ(manager.totalScore, c.points);
  EXPECT_EQ(!alive, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AmmoPickupTable,
                         ::testing::Values(AmmoCase{"pointPickup", false, 1, 20, true},
                                           AmmoCase{"stuntPickupTwice", true, 2, 100, false},
                                           AmmoCase{"robotPickupTakenByTheBodyTaggedPlayer", false, 1, 20, true}),
                         testing_support::ByName());

// A car whose body and cabin are two colliders enters with both in one step.
TEST_F(PickupTest, AUsedPickupGivesNothingMoreInTheStepItIsTaken) {
  // Two kinds on one pickup show that neither reward is given twice. Were the second collider
  // counted too, the score would be 40 instead of 20 and the health 250 instead of 150.
  pickup.isAmmoPickup = pickup.isHealthPickup = true;
  manager.playerHealth = 50;
  engine::SceneObject& car = form(Form::car);
  engine::SceneObject& cabin = world.create("Cabin", &car);
  // The cabin has the tag as well, so that both colliders pass for the player.
  cabin.tag = "Player";
  cabin.setLocalPosition(vec3(0, 0.5f, 0));
  cabin.add<engine::BoxCollider>().size = vec3(0.8f);
  driveThrough(car, kPickupAt);
  EXPECT_EQ(manager.totalScore, 20);
  EXPECT_FLOAT_EQ(manager.playerHealth, 150);
}

// "CharPlayer" is a tag that enemy bullets hurt, yet it collects nothing here. The second body has
// the right form but not the player's tag.
TEST_F(PickupTest, OnlyThePlayersBodyCollects) {
  pickup.isAmmoPickup = true;
  driveThrough(form(Form::robot, "CharPlayer"), kPickupAt);
  driveThrough(form(Form::car, "TrafficCar"), kPickupAt);
  EXPECT_EQ(manager.totalScore, 0);
  EXPECT_TRUE(alive);
}

TEST_F(PickupTest, HealthGoesAboveFullTheBarShowsItAndThePickupIsUsed) {
  pickup.isHealthPickup = true;
  auto& bar = world.create("HealthBar").add<engine::Image>();
  manager.healthSlider = &bar;
  manager.maxHealth = 100;
  // Leaves 30 of 100, hence a bar at 0.3. The pickup then adds 100: the health reads 130, above
  // `maxHealth`, while the bar stops at 1.
  manager.ReducePlayerHealth(70);
  ASSERT_NEAR(bar.fillAmount, 0.3f, 1e-5);
  driveThrough(form(Form::car), kPickupAt);
  EXPECT_FLOAT_EQ(manager.playerHealth, 130);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1);
  EXPECT_FALSE(alive);
}

// The coin of a running trail: it counts, the next coin appears, no points.
TEST_F(PickupTest, ACoinOfTheRunningTrailCountsAndLaysTheNext) {
  vont::CoinMissionController& t = trail("Trail", 4);
  // Gives the trail a frame to start before it is asked for a coin.
  frames(1);
  // These three fields together make trail 0 the running coin mission. Without them its coin would
  // be an ordinary point pickup, as the stray coins below are.
  manager.currentCointController = 0;
  manager.isMissionAssigned = true;
  manager.stop = false;
  t.coinInitializer();
  std::vector<engine::SceneObject*> coins = named("Coin");
  ASSERT_EQ(coins.size(), 1u);
  // Taken before the drive, since the raw pointer in `coins` must not be used once the coin is
  // gone.
  engine::Ref<engine::SceneObject> first(coins[0]);
  engine::SceneObject& car = form(Form::car);
  driveThrough(car, coins[0]->position());
  EXPECT_FALSE(first);
  EXPECT_EQ(manager.currentCount, 1);
  EXPECT_EQ(manager.totalScore, 0);
  // Laying the first coin moved `count` to 1, and taking it laid the second and moved it to 2.
  EXPECT_EQ(t.count, 2);
  ASSERT_EQ(named("Coin").size(), 1u);
  EXPECT_NEAR(named("Coin")[0]->position().x, 30, 1e-4) << "the second coin lies at waypoint 2";
}

struct StrayCoinCase {
  const char* what;
  bool assigned, carMission, stopped;
  int currentCointController;  // 0: the coin's own trail; 1: the other trail
};

void PrintTo(const StrayCoinCase& c, std::ostream* os) { *os << c.what; }

class StrayCoinTable : public PickupTest, public ::testing::WithParamInterface<StrayCoinCase> {};

// A coin left lying from a trail that is not running is an ordinary point pickup.
TEST_P(StrayCoinTable, IsWorthTwentyAndLeavesEveryTrailAlone) {
  const StrayCoinCase& c = GetParam();
  vont::CoinMissionController& own = trail("Own", 4);
  vont::CoinMissionController& other = trail("Other", 4);
  frames(1);
  own.coinInitializer();  // a coin left from an earlier attempt
  std::vector<engine::SceneObject*> coins = named("Coin");
  ASSERT_EQ(coins.size(), 1u);
  engine::Ref<engine::SceneObject> coin(coins[0]);
  // Values other than zero, here and in `currentCount`, so that a wrong reset would show as well
  // as a wrong step.
  other.count = 2;
  manager.isMissionAssigned = c.assigned;
  manager.isCarMission = c.carMission;
  manager.stop = c.stopped;
  manager.currentCointController = c.currentCointController;
  manager.currentCount = 3;
  driveThrough(form(Form::car), coins[0]->position());
  EXPECT_FALSE(coin);
  EXPECT_EQ(manager.totalScore, 20);
  EXPECT_EQ(manager.currentCount, 3);
  EXPECT_EQ(own.count, 1);
  EXPECT_EQ(other.count, 2);
  EXPECT_TRUE(named("Coin").empty()) << "no coin was laid";
}

INSTANTIATE_TEST_SUITE_P(
    Coins, StrayCoinTable,
    ::testing::Values(StrayCoinCase{"no mission", false, false, true, 0},
                      StrayCoinCase{"its trail failed on the clock", true, false, true, 0},
                      StrayCoinCase{"a car mission runs, no trail offered", true, true, false, -1},
                      StrayCoinCase{"a car mission runs after its trail failed", true, true, false, 0},
                      StrayCoinCase{"another trail runs", true, false, false, 1},
                      StrayCoinCase{"a coin mission runs with no trail index", true, false, false, -1},
                      StrayCoinCase{"a coin mission runs with an index past the trails", true, false, false, 5}),
    testing_support::ByWhat());

// With two trails the tags "1" and "2" name a mission and "3" is the first one past the end.
class CoinMarkerTest : public PickupTest {
 protected:
  CoinMarkerTest() {
    pickup.isCoinPickup = true;
    trail("First", 3);
    trail("Second", 3);
  }
};

// The car is placed and stepped by hand because the index has to be read while it is still inside.
// Tag "2" gives index 1, and leaving sets it back to -1.
TEST_F(CoinMarkerTest, ItsTagNamesTheTrailWhileThePlayerIsInside) {
  pickupObject.tag = "2";
  engine::SceneObject& car = form(Form::car);
  car.setPosition(kPickupAt);
  frames(1);
  EXPECT_EQ(manager.currentCointController, 1);
  car.setPosition(kAway);
  frames(1);
  EXPECT_EQ(manager.currentCointController, -1);
}

TEST_F(CoinMarkerTest, AHiddenMarkerKeepsTheIndexOfTheRunningTrail) {
  pickupObject.tag = "1";
  engine::SceneObject& car = form(Form::car);
  car.setPosition(kPickupAt);
  frames(1);
  // Hidden with the car still inside. Driving away afterwards must not clear the index, or the
  // running trail would lose its coins.
  pickupObject.setActive(false);
  car.setPosition(kAway);
  frames(2);
  EXPECT_EQ(manager.currentCointController, 0);
}

// `logged` tells numbers from other text: "0" and "-1" are numbers below the first mission and are
// reported, while "Untagged" and "1a" are passed over in silence. "1a" must not be read as 1.
struct BadTagCase {
  const char* tag;
  bool logged;
};

void PrintTo(const BadTagCase& c, std::ostream* os) { *os << "tag '" << c.tag << "'"; }

class BadCoinTagTable : public CoinMarkerTest, public ::testing::WithParamInterface<BadTagCase> {};

TEST_P(BadCoinTagTable, OffersNothingAndKeepsTheIndex) {
  pickupObject.tag = GetParam().tag;
  manager.currentCointController = -1;
  engine::log::Capture log;
  engine::SceneObject& car = form(Form::car);
  car.setPosition(kPickupAt);
  frames(1);
  EXPECT_EQ(manager.currentCointController, -1);
  EXPECT_EQ(log.contains("Coin-mission pickup 'Pickup' is tagged"), GetParam().logged);
  EXPECT_FALSE(pickup.problem().empty()) << "the content rule refuses it as well";
}

INSTANTIATE_TEST_SUITE_P(Tags, BadCoinTagTable,
                         ::testing::Values(BadTagCase{"0", true}, BadTagCase{"-1", true}, BadTagCase{"Untagged", false},
                                           BadTagCase{"1a", false}),
                         [](const ::testing::TestParamInfo<BadTagCase>& p) {
                           // The index keeps the test names distinct, which GoogleTest requires,
                           // whatever identifier() makes of a tag such as "-1".
                           return testing_support::identifier(std::string("tag ") + p.param.tag) + "_" +
                                  std::to_string(p.index);
                         });

TEST_F(CoinMarkerTest, ATagPastTheTrailsIsLoggedAndOffersNothing) {
  pickupObject.tag = "3";
  engine::log::Capture log;
  driveThrough(form(Form::car), kPickupAt);
  EXPECT_EQ(manager.currentCointController, -1);
  EXPECT_TRUE(log.contains("Coin-mission pickup 'Pickup' is tagged 3, but there are 2 coin missions"));
}

TEST_F(CoinMarkerTest, TheManagersRuleRefusesAMarkerPastItsTrails) {
  engine::SceneObject& marker = world.create("Marker");
  pickupObject.setParent(&marker);
  // The manager lists the parent, not the pickup itself, so the rule has to look for markers among
  // the children too.
  manager.missionsParticles.emplace_back(&marker);
  pickupObject.tag = "2";
  EXPECT_EQ(vont::coinMarkersProblem(manager), "");
  pickupObject.tag = "3";
  EXPECT_NE(vont::coinMarkersProblem(manager).find("'Pickup' is tagged '3'"), std::string::npos)
      << vont::coinMarkersProblem(manager);
}

}  // namespace
}  // namespace vont_test
