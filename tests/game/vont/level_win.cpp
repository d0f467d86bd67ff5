/*
 * Turns a WinCase into a seeded playthrough, runs it, and compares the result and the manager's
 * final state with the case. The case counts levels from one, while the options and preferences
 * count from zero.
 */
#include "tests/game/vont/level_win.hpp"

#include <algorithm>

#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont_test {

void expectAutopilotWins(const WinCase& c) {
  PlaythroughOptions options;
  options.level = c.level - 1;
  // "Reward" starts at 40 rather than zero, so a win that overwrites the total instead of adding
  // to it is caught.
  options.prefs = {{"UnlockedLevels", c.level - 1}, {"Reward", 40}, {"ShootingStatus", c.shootingStatus}};
  options.route = c.route;
  options.pilot = c.pilot;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult r = play.run();
  ::testing::Test::RecordProperty("game_seconds", std::to_string(r.seconds));
  const vont::Vont_GameManager* m = play.manager();
  ASSERT_NE(m, nullptr);
  // Serves the failure message alone, and stays empty when there is no active player.
  std::string where;
  if (const engine::SceneObject* p = m->activePlayer) {
    const engine::vec3 at = p->position();
    where = p->name + " at " + std::to_string(at.x) + ", " + std::to_string(at.z);
  }
  // A lost run stops here, with the objectives reached, the place and the logs in the message.
  ASSERT_EQ(r.outcome, Outcome::won) << "objectives done: " << r.objectivesDone << " after " << r.seconds << " s, "
                                     << where << "\n"
                                     << joined(r.analytics) << joined(r.errors);
  EXPECT_EQ(r.objectivesDone, static_cast<int>(m->objectives.size()));
  EXPECT_GT(m->playerHealth, 0);
  EXPECT_EQ(r.reward, 40 + c.points);
  // A win raises "UnlockedLevels" to the next level; the last level has none after it.
  EXPECT_EQ(r.unlocked, std::min(c.level, launch::levels::VontLast));
  EXPECT_EQ(r.analytics, (std::vector<std::string>{levelText(c.level, "Started"), levelText(c.level, "Win")}));
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
}

}  // namespace vont_test
