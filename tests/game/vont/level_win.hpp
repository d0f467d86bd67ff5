#pragma once
// Wins a Vont level with the playthrough autopilot and checks what a win leaves
// behind: every objective done with the player alive, the level's points added to
// "Reward", "UnlockedLevels" raised from the level before it (but not past the
// last level), the analytics texts "Started" then "Win", and no error.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace vont_test {

struct WinCase {
  int level;               // 1-based
  int points;              // the level's levelPoints
  int shootingStatus = 0;  // "ShootingStatus" before the level: 1 once level 7 has been played
  std::vector<std::vector<engine::vec3>> route = {};  // waypoints per objective where the streets need them
  Pilot pilot = nullptr;   // the level's further skills (flying, aiming), when it needs them
};

inline void PrintTo(const WinCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.points << " points";
  if (c.shootingStatus) *os << ", shooting unlocked";
  if (!c.route.empty()) *os << ", a route";
  if (c.pilot) *os << ", a pilot";
}

// Names a parameterised case "Level<n>".
struct ByLevel {
  std::string operator()(const ::testing::TestParamInfo<WinCase>& p) const {
    return "Level" + std::to_string(p.param.level);
  }
};

// A pilot that flies the plane legs with `fly` (called with the active player) and
// leaves everything else to the autopilot.
template <class Fly>
Pilot planeLegs(Fly fly) {
  return [fly](playtest::Playthrough& play, std::set<std::string>&) mutable {
    engine::SceneObject* player = play.level().player();
    return player && fly(play, *player);
  };
}

void expectAutopilotWins(const WinCase& c);

}  // namespace vont_test
