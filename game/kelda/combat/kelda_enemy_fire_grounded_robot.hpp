#pragma once
// A walking robot's health: hits lower it and the floating bar shows it. At 0
// the robot dies once: its bar goes, "Dead" plays, it stops walking and idling,
// falls under physics, leaves the minimap and reports its objective's
// sub-objective (tested 3 s later); with an animation controller it is removed
// after 2.5 s, before that test. Its object is tagged "Enemy".

#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace kelda {

class Kelda_EnemyRobotShooter;

class Kelda_EnemyFireGroundedRobot : public engine::Behaviour {
 public:
  static constexpr float kRemoveAfterDeath = 2.5f;
  static constexpr float kRemoveAfterDisable = 1;

  float enemyHealth = 0;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::Slider> healthSlider;
  bool dead = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<Kelda_EnemyRobotShooter> eRS;

  void onActivate() override;
  void onFirstFrame() override;

  void ReduceEnemyHealth(float damage);
  // Scene events: switch off the detection and go 1 s later, or go at once.
  void Disable();
  void DisableComplete();
};

}  // namespace kelda
