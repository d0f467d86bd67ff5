#include "game/combat/vont_missile_mover.hpp"

#include "engine/data/registry.hpp"
#include "game/combat/vont_hits.hpp"

namespace combat {

ENGINE_REGISTER(Vont_MissileMover, MissileMover, "Vont_MissileMover") {}

std::span<const EnemyKind> Vont_MissileMover::enemyKinds() const { return vontEnemyKinds(); }

// The struck body's own object, not its root, carries the receiver.
void Vont_MissileMover::hitOther(engine::SceneObject& struck) {
  if (struck.compareTag(kTrafficCarTag)) damageTrafficCar(struck, damage);
}

void Vont_MissileMover::completeShootTarget(engine::SceneObject& target) { completeVontShootTarget(target); }

}  // namespace combat
