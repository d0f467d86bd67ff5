// Kelda's first levels won headless by the autopilot, with virtual inputs only:
// the story and briefing closed by their buttons, the car driven by its axes, the
// transformation buttons tapped when they show, the robot walked by its joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/support/kelda/kelda_playthrough.hpp"
#include "tests/support/pilots.hpp"

namespace kelda_test {
namespace {

struct WinCase {
  int level;  // 1-based
  double limit;
  int shootingStatus = 0;  // "ShootingStatus" before the level: 1 once level 7 has been played
  std::vector<std::vector<engine::vec3>> route = {};  // points to pass before objective k
  playtest::Pilot pilot = {};                         // flies the plane where the level has one
};

// The cargo plane's pilot: off the runway, through the rings, round to the approach lights and
// down them into the landing box, slow.
playtest::Pilot cargoPilot() {
  playtest::ApproachPilot fly;
  return [fly](playtest::Playthrough& play, std::set<std::string>&) mutable {
    engine::SceneObject* player = play.level().player();
    return player && fly(play, *player);
  };
}

void PrintTo(const WinCase& c, std::ostream* os) { *os << "level " << c.level; }

class KeldaPlaythrough : public testing::TestWithParam<WinCase> {};

TEST_P(KeldaPlaythrough, TheAutopilotWinsAndTheWinIsStored) {
  const WinCase c = GetParam();
  playtest::PlaythroughOptions options;
  options.level = c.level - 1;
  options.limit = c.limit;
  options.route = c.route;
  options.pilot = c.pilot;
  options.prefs[std::string(launch::keys::Kelda2_UnlockedLevels.name)] = c.level - 1;
  options.prefs[std::string(launch::keys::ShootingStatus.name)] = c.shootingStatus;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::won) << "after " << r.seconds << " s, " << r.objectivesDone << " objectives done\n" << playtest::joined(r.analytics) << "\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  ASSERT_GE(r.analytics.size(), 2u);
  EXPECT_NE(std::find(r.analytics.begin(), r.analytics.end(), levelText(c.level, "Started")), r.analytics.end());
  EXPECT_EQ(r.analytics.back(), levelText(c.level, "Win"));
  // The next level opens; the last level has none to open.
  EXPECT_EQ(r.unlocked, std::min(c.level, launch::levels::KeldaLast));
  // The win panel shows the stars the menu will show on the level's button.
  const kelda::Kelda_GameManager* m = KeldaLevel::manager();
  ASSERT_TRUE(m && m->uiMan);
  ASSERT_EQ(m->uiMan->winStars.size(), 3u);
  int shown = 0;
  for (const auto& star : m->uiMan->winStars) shown += star && star->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, launch::keldaStars(launch::keys::levelStarReward(c.level - 1).get()));
}

INSTANTIATE_TEST_SUITE_P(Levels, KeldaPlaythrough, testing::Values(WinCase{1, 200}, WinCase{2, 300}, WinCase{3, 300},
                                         WinCase{4, 300}, WinCase{5, 300},
                                         // Wide of the crane's leg on the way to the quay's ring.
                                         WinCase{6, 400, 0, {{}, {{-112, 0, -56}}}}, WinCase{7, 300},
                                         WinCase{8, 400, 1}, WinCase{9, 400, 1},
                                         WinCase{10, 400, 1},
                                         // Round behind the cargo plane, then straight up its ramp.
                                         WinCase{11, 500, 1, {{{292, 0, -228}, {310, 0, -234}}}, cargoPilot()},
                                         WinCase{12, 500, 1}),
                         [](const testing::TestParamInfo<WinCase>& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
}  // namespace kelda_test

namespace kelda_test {
namespace {

// The menu opens on the level selection; its first button loads level 1, which is won;
// NEXT LEVEL loads level 2, which is won too. The analytics and the unlocks follow.
TEST(KeldaPlaythroughFromTheMenu, LevelOneFromItsButtonThenLevelTwoFromNextLevel) {
  playtest::PlaythroughOptions options;
  options.fromMenu = true;
  options.nextLevels = 1;
  options.limit = 400;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::won) << playtest::joined(r.analytics) << "\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  EXPECT_EQ(r.outcomes, (std::vector<playtest::Outcome>{playtest::Outcome::won, playtest::Outcome::won}));
  const std::vector<std::string> expected = {"Kelda2_MainMenu", "Kelda2_LevelSelection", levelText(1, "Started"),
                                             levelText(1, "Win"), levelText(2, "Started"), levelText(2, "Win")};
  EXPECT_EQ(r.analytics, expected);
  EXPECT_EQ(r.unlocked, 2);
}

}  // namespace
}  // namespace kelda_test

namespace kelda_test {
namespace {

// Standing still after the briefing: level 1's 90 s run out, the lose panel shows and
// nothing is unlocked.
TEST(KeldaPlaythroughLost, StandingStillLosesLevelOneByItsTimer) {
  playtest::PlaythroughOptions options;
  options.drive = false;
  options.limit = 200;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::lost);
  EXPECT_NEAR(r.seconds, 90, 3);  // the briefing's boxes, then the level's time
  ASSERT_FALSE(r.analytics.empty());
  EXPECT_EQ(r.analytics.back(), levelText(1, "Lose"));
  EXPECT_EQ(r.unlocked, 0);
  EXPECT_EQ(r.objectivesDone, 0);
}

}  // namespace
}  // namespace kelda_test

namespace kelda_test {
namespace {

// Level 10 played without the aim: the robot walks up to the walking robot that
// guards the yard and never fires, and that robot's bullets take its health.
TEST(KeldaPlaythroughLost, NeverFiringAtTheWalkingRobotLosesLevelTenByHealth) {
  playtest::PlaythroughOptions options;
  options.level = 9;
  options.shoot = false;
  options.limit = 200;
  options.prefs[std::string(launch::keys::Kelda2_UnlockedLevels.name)] = 9;
  options.prefs[std::string(launch::keys::ShootingStatus.name)] = 1;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::lost) << "after " << r.seconds << " s, " << r.objectivesDone << " objectives done";
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  EXPECT_LT(r.seconds, 150) << "lost long before the level's 250 s ran out";
  EXPECT_EQ(r.objectivesDone, 2) << "the rings and the transformation, not the robot";
  ASSERT_FALSE(r.analytics.empty());
  EXPECT_EQ(r.analytics.back(), levelText(10, "Lose"));
  EXPECT_EQ(r.unlocked, 9);
  const kelda::Kelda_GameManager* m = KeldaLevel::manager();
  ASSERT_NE(m, nullptr);
  EXPECT_LE(m->playerHealth, 0) << "the health, not the water or the clock, ended the level";
}

}  // namespace
}  // namespace kelda_test

namespace kelda_test {
namespace {

struct Carried {
  const char* what;
  int level;  // 1-based
  std::vector<std::vector<engine::vec3>> route;
  playtest::Pilot pilot;
  std::vector<std::string> aboard;  // the cars parked onto the level's dummyTruck, in order
  bool truckLeaves;                 // the carrier is switched off with them
};

void PrintTo(const Carried& c, std::ostream* os) { *os << c.what; }

class KeldaCarriers : public testing::TestWithParam<Carried> {};

// What the level's win leaves behind: the parked cars ride on the carrier truck, which is gone
// once it holds two; the Ford rides in the cargo plane's hold, which has landed.
TEST_P(KeldaCarriers, TheParkedCarsRideOnTheLevelsCarrier) {
  const Carried c = GetParam();
  playtest::PlaythroughOptions options;
  options.level = c.level - 1;
  options.limit = 500;
  options.route = c.route;
  options.pilot = c.pilot;
  options.prefs[std::string(launch::keys::Kelda2_UnlockedLevels.name)] = c.level - 1;
  options.prefs[std::string(launch::keys::ShootingStatus.name)] = 1;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(play.run().outcome, playtest::Outcome::won);
  const kelda::Kelda_GameManager* m = KeldaLevel::manager();
  ASSERT_TRUE(m && m->dummyTruck);
  EXPECT_EQ(m->parkCount, static_cast<int>(c.aboard.size()));
  EXPECT_EQ(m->dummyTruck->activeSelf(), !c.truckLeaves);
  std::vector<std::string> aboard;
  for (size_t i = 0; i < m->dummyTruck->childCount(); ++i)
    if (m->dummyTruck->child(i)->get<kits::CarController>()) aboard.push_back(m->dummyTruck->child(i)->name);
  EXPECT_EQ(aboard, c.aboard);
  if (!c.truckLeaves) {
    EXPECT_LT(m->dummyTruck->position().y, 3) << "the plane stands on the ground";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KeldaCarriers,
    testing::Values(Carried{"the carrier truck of level 9", 9, {}, {}, {"Ford_Mustang", "Nissan_GTR"}, true},
                    Carried{"the cargo plane of level 11", 11, {{{292, 0, -228}, {310, 0, -234}}}, cargoPilot(),
                            {"Ford_Mustang"}, false}),
    [](const testing::TestParamInfo<Carried>& p) { return p.param.level == 9 ? std::string("Truck") : std::string("Plane"); });

}  // namespace
}  // namespace kelda_test

namespace kelda_test {
namespace {

// A car that waits in the level for its driver stays where its boarding trigger and the
// briefing put it while nobody comes (levels 5 and 9 are won driving it).
TEST(KeldaWaitingCar, StaysPutUntilItsDriverComes) {
  struct Case {
    int level;
    const char* path;
    engine::vec3 at;
  } cases[] = {{5, "Levels/Level05/Vehicles/Nissan_GTR", {178, 0, -105.25f}},
               {9, "Levels/Level09/Vehicles/Nissan_GTR", {62, 0, -94.75f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    playtest::PlaythroughOptions options;
    options.level = c.level - 1;
    options.drive = false;
    options.prefs[std::string(launch::keys::Kelda2_UnlockedLevels.name)] = c.level - 1;
    Playthrough play(options);
    ASSERT_TRUE(play.loaded());
    while (play.now() < 60) play.step();
    engine::SceneObject* car = play.world().find(c.path);
    ASSERT_NE(car, nullptr);
    const engine::vec3 p = car->position();
    EXPECT_LT(glm::length(engine::vec2(p.x - c.at.x, p.z - c.at.z)), 0.3f) << "rolled to " << p.x << ", " << p.z;
  }
}

}  // namespace
}  // namespace kelda_test
