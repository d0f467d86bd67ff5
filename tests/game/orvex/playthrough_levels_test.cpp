// Orvex's levels won headless by the autopilot, with virtual inputs only: the story
// and mission dialogs closed by their buttons, the jeeps and the truck driven by
// their axes. A desktop run: no analytics, no adverts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/orvex/orvex_playthrough.hpp"
#include "tests/support/orvex/orvex_wins.hpp"

namespace orvex_test {
namespace {

namespace keys = launch::keys;

// A run of level `level` (1-based), unlocked as a player who reached it has it, for at most
// `limit` game seconds.
playtest::PlaythroughOptions levelRun(int level, double limit) {
  playtest::PlaythroughOptions options;
  options.level = level - 1;
  options.limit = limit;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = level;
  return options;
}

class OrvexPlaythrough : public testing::TestWithParam<OrvexWin> {};

TEST_P(OrvexPlaythrough, TheAutopilotWinsAndTheWinIsStored) {
  const OrvexWin c = GetParam();
  playtest::PlaythroughOptions options = levelRun(c.level, c.limit);
  options.route = c.route;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::won) << "after " << r.seconds << " s, " << r.objectivesDone
                                               << " objectives done\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  EXPECT_TRUE(r.analytics.empty()) << "a desktop run sends none";
  EXPECT_GT(r.seconds, 20) << "played, not won at once";
  EXPECT_EQ(r.reward, 100) << "a win's coins";
  EXPECT_EQ(r.unlocked, std::min(c.level + 1, 12)) << "the next level, the last staying the last";
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvexPlaythrough, testing::ValuesIn(orvexWins()), levelName);

// The truck levels (1 and 10): each jeep, once left on its pad, rides on the level's truck as
// its parked stand-in, and the ramp (the truck's child 2) is gone after the second; the truck
// brings them to its last pad.
struct TruckCase {
  int level;
  const char* truck;
  std::vector<std::vector<engine::vec3>> route;
  engine::vec3 end;  // the last pad
};

void PrintTo(const TruckCase& c, std::ostream* os) { *os << "level " << c.level; }

class OrvexTruckLevel : public testing::TestWithParam<TruckCase> {};

TEST_P(OrvexTruckLevel, BothJeepsRideOnTheTruckToItsLastPad) {
  const TruckCase c = GetParam();
  playtest::PlaythroughOptions options = levelRun(c.level, 300);
  options.route = c.route;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(play.run().outcome, playtest::Outcome::won);
  engine::SceneObject* truck = play.world().find(c.truck);
  ASSERT_NE(truck, nullptr);
  int riding = 0;
  for (auto& child : truck->children())
    if (child->name.rfind("Jeep", 0) == 0) {
      ++riding;
      EXPECT_LT(playtest::flatDistance(child->position(), truck->position()), 14) << "on the truck, not left behind";
    }
  EXPECT_EQ(riding, 2);
  EXPECT_FALSE(truck->child(2)->activeSelf()) << "the ramp";
  EXPECT_LT(playtest::flatDistance(truck->position(), c.end), 10) << "at its last pad";
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvexTruckLevel,
                         testing::Values(TruckCase{1, "Levels/Level01/Vehicles/Truck", {}, {100, 0, -150}},
                                         TruckCase{10, "Levels/Level10/Vehicles/Truck", orvexWins()[10 - 1].route, {-228, 0, 90}}),
                         [](const testing::TestParamInfo<TruckCase>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });

// Level 8's jeep drives with its lights on: the headlights (child 0's child 0) and the roof
// lamp (child 1's child 0) are switched on when it is handed over.
TEST(OrvexPlaythroughLevelEight, TheJeepDrivesWithItsLightsOn) {
  Playthrough play(levelRun(8, 20));
  ASSERT_TRUE(play.loaded());
  play.run();
  engine::SceneObject* jeep = play.world().find("Levels/Level08/Vehicles/Jeep1");
  ASSERT_NE(jeep, nullptr);
  EXPECT_TRUE(jeep->child(0)->child(0)->activeSelf()) << "headlights";
  EXPECT_TRUE(jeep->child(1)->child(0)->activeSelf()) << "roof lamp";
  EXPECT_GT(playtest::flatDistance(jeep->position(), {80, 0, -140}), 20) << "and drives";
}

// Level 3's plane ends its leg parked: on its wheels on the plane stand's pad, stopped, its
// throttle closed; the parked stand-in, hidden while it flew, shows on the stand.
TEST(OrvexPlaythroughLevelThree, ThePlaneEndsParkedOnTheGroundAndTheStandInShows) {
  Playthrough play(levelRun(3, 300));
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(play.run().outcome, playtest::Outcome::won);
  engine::SceneObject* plane = play.world().find("Levels/Level03/Vehicles/Plane");
  engine::SceneObject* pad = play.world().find("Levels/Level03/Objectives/Obj0_Circuit/Landing");
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(pad, nullptr);
  EXPECT_LT(playtest::flatDistance(plane->position(), pad->position()), 22) << "on the pad";
  EXPECT_LT(plane->position().y, 1.6f) << "on its wheels, not hovering";
  EXPECT_LT(glm::length(plane->get<engine::Rigidbody>()->velocity()), 0.5f) << "stopped";
  EXPECT_EQ(plane->get<orvex::Orvex_PlaneController>()->forwardInput, 0);
  engine::SceneObject* standIn = play.world().find("StandInPlane");
  ASSERT_NE(standIn, nullptr);
  EXPECT_TRUE(standIn->activeSelf());
}

// From the main menu: it goes on to the level selection, whose first button loads
// level 1, which is won; NEXT loads level 2, which is won too.
TEST(OrvexPlaythroughFromTheMenu, LevelOneFromItsButtonThenLevelTwoFromNext) {
  playtest::PlaythroughOptions options;
  options.fromMenu = true;
  options.nextLevels = 1;
  options.limit = 600;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcomes, (std::vector<playtest::Outcome>{playtest::Outcome::won, playtest::Outcome::won}))
      << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(0), 2);
  EXPECT_EQ(r.unlocked, 3);
  EXPECT_EQ(r.reward, 200);
}

// Standing still after the dialogs: the 300 s clock (the fuel) runs out and the lose
// dialog shows; nothing is unlocked and no coins are paid.
TEST(OrvexPlaythroughLost, StandingStillLosesLevelOneByTheFuelClock) {
  playtest::PlaythroughOptions options;
  options.drive = false;
  options.limit = 400;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::lost);
  EXPECT_NEAR(r.seconds, 300, 3);
  EXPECT_EQ(r.reward, 0);
  EXPECT_EQ(r.objectivesDone, 0);
}

// Full throttle east from level 2's start, past the rings and off the island: the jeep
// comes down on a sea zone, whose crash behaviour loses the level.
TEST(OrvexPlaythroughLost, DrivingIntoTheSeaLosesTheLevel) {
  playtest::PlaythroughOptions options = levelRun(2, 200);
  options.pilot = [](playtest::Playthrough&, std::set<std::string>&) {
    engine::VirtualInput::get().setAxis("Vertical", 1);
    engine::VirtualInput::get().setAxis("Horizontal", 0);
    return true;
  };
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::lost) << "after " << r.seconds << " s";
  EXPECT_LT(r.seconds, 60) << "lost by the crash, not the clock";
  EXPECT_GT(play.level().player()->position().x, 260) << "past the island's east shore";
  EXPECT_EQ(r.unlocked, 2);
  EXPECT_EQ(r.reward, 0);
}

}  // namespace
}  // namespace orvex_test
