#include "game/vont/combat/vont_missile_mover.hpp"

#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"
#include "game/vont/combat/vont_hits.hpp"

namespace vont {

ENGINE_REGISTER(Vont_MissileMover, combat::MissileMover, "Vont_MissileMover") {}

std::span<const combat::EnemyKind> Vont_MissileMover::enemyKinds() const { return vontEnemyKinds(); }

// The struck body's own object, not its root, carries the receiver.
void Vont_MissileMover::hitOther(engine::SceneObject& struck) {
  if (struck.compareTag(kTrafficCarTag)) damageTrafficCar(struck, damage);
}

void Vont_MissileMover::completeShootTarget(engine::SceneObject& target) { combat::completeShootTarget(target); }

}  // namespace vont
