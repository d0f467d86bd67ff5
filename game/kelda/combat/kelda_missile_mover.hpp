#pragma once
// Kelda's missile: hurts helicopters, enemy vehicles and walking robots,
// knocks "DummyDestroy" scenery away, and completes a shootable objective
// without an explosion.

#include "game/combat/missile_mover.hpp"

namespace kelda {

class Kelda_MissileMover : public combat::MissileMover {
 protected:
  std::span<const combat::EnemyKind> enemyKinds() const override;
  void hitOther(engine::SceneObject& struck) override;
  void completeShootTarget(engine::SceneObject& target) override;
  bool explodesOn(const engine::SceneObject& struck) const override;
};

}  // namespace kelda
