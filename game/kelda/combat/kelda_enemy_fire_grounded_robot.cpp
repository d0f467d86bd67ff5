/*
 * Keeps a walking robot's health and runs its death. Damage comes in through ReduceEnemyHealth,
 * and the hit that brings the health to 0 or below runs the death steps one time. The dead flag is
 * shared state: it blocks later hits here, and the robot's shooter reads it to stop patrolling and
 * firing.
 */
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/kelda/combat/kelda_enemy_robot_mover.hpp"
#include "game/kelda/combat/kelda_enemy_robot_shooter.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyFireGroundedRobot, engine::Behaviour, "Kelda_EnemyFireGroundedRobot") {
  using H = Kelda_EnemyFireGroundedRobot;
  type.field("enemyHealth", &H::enemyHealth)
      .field("mainCanvas", &H::mainCanvas)
      .field("healthSlider", &H::healthSlider)
      .field("dead", &H::dead)
      .field("anim", &H::anim)
      .field("rb", &H::rb)
      .field("eRS", &H::eRS)
      .method("ReduceEnemyHealth", &H::ReduceEnemyHealth)
      .method("Disable", &H::Disable)
      .method("DisableComplete", &H::DisableComplete);
}

void Kelda_EnemyFireGroundedRobot::onActivate() {
  rb = object().get<engine::Rigidbody>();
  eRS = object().get<Kelda_EnemyRobotShooter>();
}

void Kelda_EnemyFireGroundedRobot::onFirstFrame() { anim = object().get<engine::Animator>(); }

void Kelda_EnemyFireGroundedRobot::ReduceEnemyHealth(float damage) {
  if (dead) return;
  enemyHealth -= damage;
  // The bar is given the new health even below 0: 100 less a hit of 500 passes -400.
  if (healthSlider) healthSlider->SetValue(enemyHealth);
  if (enemyHealth > 0) return;

  // Set before the steps below, so a hit arriving while they run returns at once.
  dead = true;
  if (mainCanvas) mainCanvas->setActive(false);
  // anim is looked up on the first frame; the second lookup serves a robot killed before that.
  if (engine::Animator* a = anim ? anim.get() : object().get<engine::Animator>()) {
    a->setBool("Shoot", false);
    a->setTrigger("Dead");
  }
  if (auto* mover = object().get<Kelda_EnemyRobotMover>()) mover->setEnabled(false);
  // The agent goes off before the body is given to physics below, so the two do not both move the
  // robot.
  if (auto* agent = object().get<engine::NavMeshAgent>()) agent->setEnabled(false);
  if (Kelda_GameManager* manager = Kelda_GameManager::instance) manager->CheckDelayUpdate();
  if (rb) rb->isKinematic = false;
  if (auto* marker = object().get<kits::MinimapMarker>()) marker->hide();
  if (anim) invoke("DisableComplete", kRemoveAfterDeath);
}

void Kelda_EnemyFireGroundedRobot::Disable() {
  // The shooter's stored collider is preferred; without a shooter, or before it has stored one,
  // the robot's own sphere collider is taken.
  if (auto* detection = eRS && eRS->sphereColl ? eRS->sphereColl.get() : object().get<engine::SphereCollider>())
    detection->setEnabled(false);
  world().destroy(object(), kRemoveAfterDisable);
}

void Kelda_EnemyFireGroundedRobot::DisableComplete() { world().destroy(object()); }

}  // namespace kelda
