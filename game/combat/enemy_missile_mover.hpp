#pragma once
// An enemy rocket: launched once, it ends on the first body it collides with
// (its explosion at the first contact point) or the first collider that enters
// its trigger volume (its explosion where the rocket is). Either way a player
// it met ("Player" or "CharPlayer") takes its damage. Each game derives its
// copy and says whose health the damage goes to.

#include "game/combat/launched_shot.hpp"

namespace combat {

class EnemyMissileMover : public LaunchedShot {
 public:
  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 protected:
  EnemyMissileMover() = default;
  EnemyMissileMover(const EnemyMissileMover&) = default;

  // Hurts the player when `met` is one of the player's forms.
  virtual void hurtPlayer(const engine::SceneObject& met) = 0;
};

// The tags of the player's forms: vehicles and the robot.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kCharPlayerTag = "CharPlayer";

}  // namespace combat
