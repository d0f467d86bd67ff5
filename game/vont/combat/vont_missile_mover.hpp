#pragma once
// Vont's missile: hurts helicopters, enemy vehicles and grounded shooters,
// damages traffic cars, and completes shootable objectives in free roam too.

#include "game/combat/missile_mover.hpp"

namespace vont {

class Vont_MissileMover : public combat::MissileMover {
 protected:
  std::span<const combat::EnemyKind> enemyKinds() const override;
  void hitOther(engine::SceneObject& struck) override;
  void completeShootTarget(engine::SceneObject& target) override;
  bool explodesOn(const engine::SceneObject&) const override { return true; }
};

}  // namespace vont
