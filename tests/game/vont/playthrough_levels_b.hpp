#pragma once
// Wins one of levels 9 to 15 with the playthrough autopilot and checks what a win
// leaves behind: the level's points added to "Reward", "UnlockedLevels" raised
// from the level before it (but not past the last level), and the analytics texts
// "Started" then "Win".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/launch/catalogue.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace vont_test {

struct LevelBWin {
  int level;   // 1-based
  int points;  // the level's levelPoints
  std::vector<std::vector<engine::vec3>> route;  // waypoints per objective where the streets need them
  std::function<bool(playtest::Playthrough&, engine::SceneObject&)> pilot = nullptr;  // flies the plane legs, when the level has them
};

inline void expectAutopilotWins(const LevelBWin& c) {
  PlaythroughOptions options;
  options.level = c.level - 1;
  // Reached after level 7, so the shooting-mode button is unlocked.
  options.prefs = {{"UnlockedLevels", c.level - 1}, {"Reward", 40}, {"ShootingStatus", 1}};
  options.route = c.route;
  if (c.pilot)
    options.pilot = [pilot = c.pilot](playtest::Playthrough& play, std::set<std::string>&) {
      engine::SceneObject* player = play.level().player();
      return player && pilot(play, *player);
    };
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult r = play.run();
  const std::string errors = joined(r.errors);
  ASSERT_EQ(r.outcome, Outcome::won) << "objectives done: " << r.objectivesDone << "\n" << errors;
  EXPECT_EQ(r.reward, 40 + c.points);
  // A win raises "UnlockedLevels" to the next level; the last level has none after it.
  EXPECT_EQ(r.unlocked, std::min(c.level, launch::levels::VontLast));
  const std::string n = std::to_string(c.level);
  EXPECT_EQ(r.analytics, (std::vector<std::string>{"Vont_Level " + n + " Started", "Vont_Level " + n + " Win"}));
  EXPECT_TRUE(r.errors.empty()) << errors;
}

}  // namespace vont_test
