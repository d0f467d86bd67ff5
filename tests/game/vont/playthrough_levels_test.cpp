// Levels 3 to 8 of "Vont_GamePlay" won by the playthrough autopilot and the level pilot
// with virtual inputs, UI taps and swipes only: the win adds the level's points to
// "Reward", raises "UnlockedLevels" to the level, and the analytics texts come in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vont/vont_game_manager.hpp"
#include "tests/support/vont/vont_pilot.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace vont_test {
namespace {

struct LevelCase {
  int level;
  int points;
  int shootingStatus = 0;  // "ShootingStatus" before the level: 1 once level 7 has been played
};

class PlaythroughLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PlaythroughLevel, TheAutopilotWinsTheLevel) {
  const LevelCase c = GetParam();
  PlaythroughOptions options;
  options.level = c.level - 1;
  options.prefs = {{"UnlockedLevels", c.level - 1}, {"Reward", 40}, {"ShootingStatus", c.shootingStatus}};
  options.pilot = LevelPilot();
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  PlaythroughResult r = play.run();
  RecordProperty("game_seconds", std::to_string(r.seconds));
  const vont::Vont_GameManager* m = play.manager();
  ASSERT_NE(m, nullptr);
  std::string where;
  if (const engine::SceneObject* p = m->activePlayer) {
    const engine::vec3 at = p->position();
    where = p->name + " at " + std::to_string(at.x) + ", " + std::to_string(at.z);
  }
  ASSERT_EQ(r.outcome, Outcome::won) << "objectives done: " << r.objectivesDone << " after " << r.seconds << " s, "
                                     << where << "\n"
                                     << joined(r.analytics) << joined(r.errors);
  EXPECT_EQ(r.objectivesDone, static_cast<int>(m->objectives.size()));
  EXPECT_GT(m->playerHealth, 0);
  EXPECT_EQ(r.reward, 40 + c.points);
  EXPECT_EQ(r.unlocked, c.level);
  EXPECT_EQ(r.analytics, (std::vector<std::string>{levelText(c.level, "Started"), levelText(c.level, "Win")}));
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
}

INSTANTIATE_TEST_SUITE_P(Vont, PlaythroughLevel,
                         ::testing::Values(LevelCase{3, 300}, LevelCase{4, 400}, LevelCase{5, 500}, LevelCase{6, 600},
                                           LevelCase{7, 700}, LevelCase{8, 800, 1}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });

}  // namespace
}  // namespace vont_test
