#pragma once
// Orvex's twelve levels as the autopilot wins them: a row a level, with the points
// to pass before an objective where the straight way to it is blocked. The phone
// playthroughs play these rows; a level added to the game joins by its row here.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.hpp"

namespace orvex_test {

struct OrvexWin {
  int level;  // 1-based
  double limit;
  std::vector<std::vector<engine::vec3>> route;  // points to pass before objective k
};

inline void PrintTo(const OrvexWin& c, std::ostream* os) { *os << "level " << c.level; }

inline std::string levelName(const testing::TestParamInfo<OrvexWin>& p) { return "Level" + std::to_string(p.param.level); }

inline const std::vector<OrvexWin>& orvexWins() {
  static const std::vector<OrvexWin> wins = {
      {1, 300, {}},
      {2, 300, {}},
      {3, 300, {}},
      {4, 300, {{{53, 0, -160}, {-60, 0, -160}}, {{-60, 0, 90}, {-230, 0, 90}}, {{-190, 0, 90}}}},
      {5, 300, {}},
      {6, 300, {}},
      {7, 300, {}},
      {8, 300, {{{53, 0, -160}, {-190, 0, -160}, {-190, 0, 90}, {0, 0, 90}}, {{0, 0, -160}, {53, 0, -160}, {80, 0, -140}}}},
      {9, 300, {}},
      {10, 300, {{}, {}, {{0, 0, -160}, {-190, 0, -160}, {-190, 0, 90}}}},
      {11, 300, {}},
      {12, 300, {}},
  };
  return wins;
}

}  // namespace orvex_test
