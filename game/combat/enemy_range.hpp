#pragma once
// How far an enemy may shoot from. Enemies compare `maxRange` with the squared
// distance to the player; one that fires from farther than the player can
// see (the fog starts at 160 m in the cities) drains health with no one in
// sight, so content keeps it within 100 m.

#include <string>

namespace combat {

inline constexpr float kMaxEnemyRange = 100;  // metres

// Empty when `maxRange` (a squared distance) is within the bound, else what is expected.
std::string enemyRangeProblem(float maxRange);

}  // namespace combat
