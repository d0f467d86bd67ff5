// Kelda's first levels won headless by the autopilot, with virtual inputs only:
// the story and briefing closed by their buttons, the car driven by its axes, the
// transformation buttons tapped when they show, the robot walked by its joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/launch/catalogue.hpp"
#include "tests/support/kelda/kelda_playthrough.hpp"

namespace kelda_test {
namespace {

struct WinCase {
  int level;  // 1-based
  double limit;
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << "level " << c.level; }

class KeldaPlaythrough : public testing::TestWithParam<WinCase> {};

TEST_P(KeldaPlaythrough, TheAutopilotWinsAndTheWinIsStored) {
  const WinCase c = GetParam();
  playtest::PlaythroughOptions options;
  options.level = c.level - 1;
  options.limit = c.limit;
  options.prefs[std::string(launch::keys::Kelda2_UnlockedLevels.name)] = c.level - 1;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  EXPECT_EQ(r.outcome, playtest::Outcome::won) << "after " << r.seconds << " s, " << r.objectivesDone << " objectives done\n" << playtest::joined(r.analytics) << "\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  ASSERT_GE(r.analytics.size(), 2u);
  EXPECT_NE(std::find(r.analytics.begin(), r.analytics.end(), levelText(c.level, "Started")), r.analytics.end());
  EXPECT_EQ(r.analytics.back(), levelText(c.level, "Win"));
  EXPECT_EQ(r.unlocked, c.level);  // the next level opens
}

INSTANTIATE_TEST_SUITE_P(Levels, KeldaPlaythrough, testing::Values(WinCase{1, 200}, WinCase{2, 300}, WinCase{3, 300},
                                         WinCase{4, 300}, WinCase{5, 300}),
                         [](const testing::TestParamInfo<WinCase>& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
}  // namespace kelda_test
