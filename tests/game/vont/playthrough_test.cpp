// Whole levels of "Vont_GamePlay" played by the autopilot with virtual inputs only:
// each listed level is won, one is lost by its clock and one by the player's health.
// The win adds the level's points to "Reward", raises "UnlockedLevels" when the
// level was the highest unlocked one, and the analytics texts come in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/virtual_input.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "tests/game/vont/level_win.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace vont_test {
namespace {

class LevelWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(LevelWin, TheAutopilotWinsTheLevel) { expectAutopilotWins(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Vont, LevelWin, ::testing::Values(WinCase{1, 100}, WinCase{2, 150}), ByLevel());

// Every level root starts cleanly: its caption, its start event, a player in
// control and an active objective, and no error on the way.
class LevelStart : public ::testing::TestWithParam<int> {};

TEST_P(LevelStart, TheLevelStartsWithAPlayerAndAnObjective) {
  const int level = GetParam();
  PlaythroughOptions options;
  options.level = level - 1;
  options.limit = 3;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  PlaythroughResult r = play.run();
  auto* m = play.manager();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->levelno, level - 1);
  EXPECT_EQ(m->txt_Level->text, "Level " + std::to_string(level));
  ASSERT_TRUE(m->activePlayer);
  EXPECT_TRUE(m->activePlayer->activeInHierarchy());
  ASSERT_TRUE(m->activeObjective);
  EXPECT_TRUE(m->activeObjective->activeInHierarchy());
  EXPECT_GT(m->TargetTime, 0);
  EXPECT_EQ(r.analytics, std::vector<std::string>{levelText(level, "Started")});
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
}

INSTANTIATE_TEST_SUITE_P(Vont, LevelStart, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

TEST(LevelWinBelowTheTop, ReplayingAnEarlierLevelAddsPointsButUnlocksNothing) {
  PlaythroughOptions options;
  options.level = 0;
  options.prefs = {{"UnlockedLevels", 5}};
  Playthrough play(options);
  PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, Outcome::won);
  EXPECT_EQ(r.reward, 100);
  EXPECT_EQ(r.unlocked, 5);
}

TEST(MenuToMissions, PickLevelOneInTheMenuWinItAndPlayOnWithNextLevel) {
  PlaythroughOptions options;
  options.fromMenu = true;
  options.level = 0;
  options.nextLevels = 1;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcomes, (std::vector<Outcome>{Outcome::won, Outcome::won})) << joined(r.errors);
  EXPECT_EQ(r.reward, 100 + 150);
  EXPECT_EQ(r.unlocked, 2);
  EXPECT_EQ(r.analytics, (std::vector<std::string>{"Vont_MainMenu", "Vont_LevelSelection", "Vont_LevelSelection",
                                                   levelText(1, "Started"), levelText(1, "Win"),
                                                   levelText(2, "Started"), levelText(2, "Win")}));
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
}

TEST(MissionKeys, ThePauseKeyPausesAndResumesAndTheTransformKeyTransforms) {
  PlaythroughOptions options;
  options.level = 1;  // level 2: drive to the zone, transform, walk
  options.drive = false;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  auto& in = engine::VirtualInput::get();
  auto key = [&](const char* name) {
    in.press(name);
    play.step();
    in.release(name);
    play.step();
  };
  for (int i = 0; i < 60; ++i) play.step();  // the briefing is closed by the autopilot
  auto* ui = play.ui();
  ASSERT_TRUE(ui);
  key("Pause");
  EXPECT_TRUE(ui->UIScreens[1]->activeSelf()) << "the pause panel";
  EXPECT_EQ(play.world().time.timeScale, 0);
  key("Pause");
  EXPECT_FALSE(ui->UIScreens[1]->activeSelf());
  EXPECT_EQ(play.world().time.timeScale, 1);

  // Into the zone on the throttle alone (the road runs straight east), then T.
  in.setAxis("Vertical", 1);
  auto* m = play.manager();
  for (int i = 0; i < 300 && !m->carToRobBtn->activeSelf(); ++i) play.step();
  in.setAxis("Vertical", 0);
  ASSERT_TRUE(m->carToRobBtn->activeSelf()) << "the transform button shows in the zone";
  key("Transform");
  EXPECT_TRUE(m->transformations[0]->activeSelf()) << "the car-to-robot figure plays";
}

TEST(LevelLoss, TheClockRunsOutWhileThePlayerStandsStill) {
  PlaythroughOptions options;
  options.level = 0;
  options.drive = false;
  Playthrough play(options);
  PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, Outcome::lost);
  EXPECT_GT(r.seconds, 90) << "level 1 has 90 s on the clock after the boxes close";
  EXPECT_LT(r.seconds, 100);
  EXPECT_EQ(r.reward, 0);
  EXPECT_EQ(r.unlocked, 0);
  EXPECT_EQ(r.analytics, (std::vector<std::string>{levelText(1, "Started"), levelText(1, "Lose")}));
}

TEST(LevelLoss, CrashingIntoTheRoadWorksEndsTheLevel) {
  // Level 1's road works in the oncoming lane are a crash hazard: steering the
  // car through them costs more health than it has.
  PlaythroughOptions options;
  options.level = 0;
  options.route = {{engine::vec3(-5.25f, 0, -5), engine::vec3(-5.25f, 0, 30)}};
  Playthrough play(options);
  PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, Outcome::lost);
  EXPECT_LE(play.manager()->playerHealth, 0);
  EXPECT_EQ(r.reward, 0);
  EXPECT_EQ(r.analytics, (std::vector<std::string>{levelText(1, "Started"), levelText(1, "Lose")}));
}

}  // namespace
}  // namespace vont_test
