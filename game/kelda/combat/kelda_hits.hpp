#pragma once
// What Kelda's shots can hit: the enemy kinds by tag and the scenery a missile
// knocks away.

#include <span>
#include <string_view>

#include "game/combat/enemy_kinds.hpp"

namespace kelda {

// "Enemy" (walking robots), "EnemyCar" (enemy vehicles), "EnemyTank" (helicopters).
std::span<const combat::EnemyKind> keldaEnemyKinds();

// Scenery that a missile removes when it strikes it.
inline constexpr std::string_view kDummyDestroyTag = "DummyDestroy";

}  // namespace kelda
