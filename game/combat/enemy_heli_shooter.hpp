#pragma once
// An enemy helicopter: keeps its turret (first child) and health bar turned to
// the player and, while the player is within range and its launcher has
// reloaded, casts a sighting ray from its launch point. A ray that strikes
// something launches a rocket after a delay that grows with the distance to
// what it struck; a ray into the open wastes the attempt. Each game derives its
// copy and says whom it aims at, whether the game's end holds its fire and what
// a death is worth.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/data/codec.hpp"
#include "engine/ui/slider.hpp"

namespace combat {

class EnemyHeliShooter : public engine::Behaviour {
 public:
  // Seconds of delay per unit of distance between the launch point and what the ray struck.
  static constexpr float kRocketDelayPerUnit = 0.018f;
  // Seconds from death to removal.
  static constexpr float kRemoveAfterDeath = 0.5f;

  engine::TemplateRef rocket;
  float RocketReloadTime = 0;
  // The first entry is the launch point: the ray and the rocket follow its forward direction.
  std::vector<engine::Ref<engine::SceneObject>> WeaponsPivot;
  float maxRange = 0;  // compared with the squared distance to the target
  float heliHealth = 50;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> pivot;
  engine::vec3 playerPos{0};
  bool dead = false;
  float _curRocketReload = 0;
  bool isInRange = false;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::Slider> healthSlider;
  engine::TemplateRef blast;
  bool useBlastOnDeath = false;

  void onPhysicsStep() override;
  void onFrame() override;

  void FireMissile();
  engine::Routine RocketFlight(engine::vec3 point, engine::Ref<engine::SceneObject> struck, float time);
  void ReduceEnemyHeliHealth(float damage);

 protected:
  EnemyHeliShooter() = default;
  EnemyHeliShooter(const EnemyHeliShooter&) = default;

  // The player's current form, or null.
  virtual engine::SceneObject* aimAt() = 0;
  // Whether the level is over for this game's helicopters: no launch attempt
  // and no pending rocket leaves then. By default they fight on.
  virtual bool holdsFire() { return false; }
  // The game's share of a death (the kill bookkeeping), after the common steps.
  virtual void killed() = 0;
};

}  // namespace combat
