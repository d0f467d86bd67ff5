#pragma once
// Vont's missile: hurts helicopters, enemy vehicles and grounded shooters,
// damages traffic cars, and completes shootable objectives in free roam too.

#include "game/combat/missile_mover.hpp"

namespace combat {

class Vont_MissileMover : public MissileMover {
 protected:
  std::span<const EnemyKind> enemyKinds() const override;
  void hitOther(engine::SceneObject& struck) override;
  void completeShootTarget(engine::SceneObject& target) override;
  bool explodesOn(const engine::SceneObject&) const override { return true; }
};

}  // namespace combat
