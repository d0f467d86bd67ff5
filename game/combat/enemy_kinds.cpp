/*
 * The table's order matters: the first kind whose tag matches decides the result, and later
 * entries are not tried.
 */
#include "game/combat/enemy_kinds.hpp"

namespace combat {

EnemyHit hitEnemy(std::span<const EnemyKind> kinds, engine::SceneObject& struck, float damage) {
  for (const EnemyKind& kind : kinds)
    if (struck.compareTag(kind.tag)) return kind.hurt(struck, damage) ? EnemyHit::hurt : EnemyHit::noHealth;
  return EnemyHit::notAnEnemy;
}

}  // namespace combat
