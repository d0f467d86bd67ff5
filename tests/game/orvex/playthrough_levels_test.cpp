// Orvex's levels won headless by the autopilot, with virtual inputs only: the story
// and mission dialogs closed by their buttons, the jeeps and the truck driven by
// their axes. A desktop run: no analytics, no adverts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/orvex/orvex_playthrough.hpp"

namespace orvex_test {
namespace {

namespace keys = launch::keys;

struct WinCase {
  int level;  // 1-based
  double limit;
  std::vector<std::vector<engine::vec3>> route;  // points to pass before objective k
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << "level " << c.level; }

class OrvexPlaythrough : public testing::TestWithParam<WinCase> {};

TEST_P(OrvexPlaythrough, TheAutopilotWinsAndTheWinIsStored) {
  const WinCase c = GetParam();
  playtest::PlaythroughOptions options;
  options.level = c.level - 1;
  options.limit = c.limit;
  options.route = c.route;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = c.level;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::won) << "after " << r.seconds << " s, " << r.objectivesDone
                                               << " objectives done\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  EXPECT_TRUE(r.analytics.empty()) << "a desktop run sends none";
  EXPECT_GT(r.seconds, 20) << "played, not won at once";
  EXPECT_EQ(r.reward, 100) << "a win's coins";
  EXPECT_EQ(r.unlocked, c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvexPlaythrough,
                         testing::Values(WinCase{1, 300, {}}, WinCase{2, 300, {}}, WinCase{3, 300, {}},
                                         WinCase{4, 300, {{{53, 0, -160}, {-60, 0, -160}}, {{-60, 0, 90}, {-230, 0, 90}}, {{-190, 0, 90}}}},
                                         WinCase{5, 300, {}}, WinCase{6, 300, {}}, WinCase{7, 300, {}},
                                         WinCase{8, 300, {{{53, 0, -160}, {-190, 0, -160}, {-190, 0, 90}, {0, 0, 90}},
                                                          {{0, 0, -160}, {53, 0, -160}, {80, 0, -140}}}}),
                         [](const testing::TestParamInfo<WinCase>& p) { return "Level" + std::to_string(p.param.level); });

// Level 1's jeeps, once left on their pads, ride on the truck as its parked stand-ins,
// and the ramp (the truck's child 2) is gone after the second; the truck brings them
// to the fuel stand.
TEST(OrvexPlaythroughLevelOne, BothJeepsRideOnTheTruckToTheFuelStand) {
  playtest::PlaythroughOptions options;
  options.limit = 300;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(play.run().outcome, playtest::Outcome::won);
  engine::SceneObject* truck = play.world().find("Levels/Level01/Vehicles/Truck");
  ASSERT_NE(truck, nullptr);
  int riding = 0;
  for (auto& c : truck->children())
    if (c->name.rfind("Jeep", 0) == 0) {
      ++riding;
      EXPECT_LT(playtest::flatDistance(c->position(), truck->position()), 14) << "on the truck, not left behind";
    }
  EXPECT_EQ(riding, 2);
  EXPECT_FALSE(truck->child(2)->activeSelf()) << "the ramp";
  EXPECT_LT(truck->position().z, -140) << "at the fuel stand";
}

// Level 3's plane ends its leg parked: on its wheels on the plane stand's pad, stopped, its
// throttle closed; the parked stand-in, hidden while it flew, shows on the stand.
TEST(OrvexPlaythroughLevelThree, ThePlaneEndsParkedOnTheGroundAndTheStandInShows) {
  playtest::PlaythroughOptions options;
  options.level = 2;
  options.limit = 300;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = 3;
  Playthrough play(options);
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
  playtest::PlaythroughOptions options;
  options.level = 1;
  options.limit = 200;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = 2;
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
