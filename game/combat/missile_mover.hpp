#pragma once
// The player's missile: launched once, it ends on its first collision. It hurts
// the enemy it struck, completes a shootable objective, places its explosion at
// the first contact point and removes itself. Trigger volumes do not stop it.
// Each game derives its copy with its own enemy kinds and extra targets.

#include "game/combat/enemy_kinds.hpp"
#include "game/combat/launched_shot.hpp"

namespace combat {

class MissileMover : public LaunchedShot {
 public:
  void onCollision(const engine::Collision& collision) override;

 protected:
  MissileMover() = default;
  MissileMover(const MissileMover&) = default;

  virtual std::span<const EnemyKind> enemyKinds() const = 0;
  // A struck object that is no enemy: the game's other targets.
  virtual void hitOther(engine::SceneObject& struck) = 0;
  // Completes the objective a "ShootTarget" stands for and removes the target.
  virtual void completeShootTarget(engine::SceneObject& target) = 0;
  // Whether the explosion is placed for this struck object.
  virtual bool explodesOn(const engine::SceneObject& struck) const = 0;
};

}  // namespace combat
