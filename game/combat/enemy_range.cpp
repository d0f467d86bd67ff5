/*
 * Checks a squared range against the squared limit and words the complaint that a type's
 * registration check returns.
 */
#include "game/combat/enemy_range.hpp"

namespace combat {

std::string enemyRangeProblem(float maxRange) {
  // 100 x 100 = 10000, so 2500 (50 m) passes and 10001 is reported.
  const float most = kMaxEnemyRange * kMaxEnemyRange;
  if (maxRange >= 0 && maxRange <= most) return "";
  return "maxRange (a squared distance) from 0 to " + std::to_string(static_cast<int>(most)) + " (" +
         std::to_string(static_cast<int>(kMaxEnemyRange)) + " m, within sight); it is " +
         std::to_string(static_cast<int>(maxRange));
}

}  // namespace combat
