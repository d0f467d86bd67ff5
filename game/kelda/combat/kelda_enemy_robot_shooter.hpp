#pragma once
// A walking robot enemy's mind: it patrols the level's shared patrol points on
// the navigation mesh, takes the player's robot for its target once it walks
// into the robot's detection volume, then chases it, stops at shooting distance
// and fires on a fixed beat, breaking off now and then to reload.
//
// Patrol beat (every 0.5 s from 2 s on): walk at speed 4 toward the current
// patrol point; within 25 units of it, pick a different point at random (with a
// single point the robot stays by it). Once a target is known each beat attacks
// instead: farther than the stopping distance + 5 the robot runs after it at
// speed 15, nearer than the stopping distance + 4.5 it stops and shoots, and in
// between it keeps doing what it did. A target higher than 50 is shot at from
// where the robot stands. Shots come every 2 x bulletRate. Every 6 s (from 7 s
// on) a reload is due 1 to 4 s later: while shooting, the robot reloads for
// 3 s and then attacks again. Nothing moves or fires once the level is over or
// paused, and a dead robot does nothing.

#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class SphereCollider;
}  // namespace engine

namespace kelda {

class Kelda_EnemyRobotMover;
class Kelda_EnemyFireGroundedRobot;

// The patrol points a robot walks between.
struct RobotWayPoints {
  std::vector<engine::Ref<engine::SceneObject>> wP;
};

class Kelda_EnemyRobotShooter : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // Walking speeds and accelerations the robot gives its agent.
  static constexpr float kPatrolSpeed = 4, kChaseSpeed = 15, kWalkAcceleration = 8;
  static constexpr float kShootAcceleration = 50, kHighTargetAcceleration = 100;
  // A patrol point this near counts as reached.
  static constexpr float kPatrolRadius = 25;
  // Beyond stoppingDistance + kChaseMargin the robot chases; within
  // stoppingDistance + kShootMargin it shoots; in between it holds.
  static constexpr float kChaseMargin = 5, kShootMargin = 4.5f;
  // A target above this height is shot at without a chase.
  static constexpr float kHighTarget = 50;
  // With this stopping distance the robot aims with its body only.
  static constexpr float kBodyAimStoppingDistance = 20;
  static constexpr float kReloadSeconds = 3;
  static constexpr float kReloadDelayMin = 1, kReloadDelayMax = 4;

  RobotWayPoints wayPoint;
  engine::TemplateRef bulletParticle;
  ObjectRef bulletSpawnPoint;
  ObjectRef targetOther;
  ObjectRef playerTarget;
  bool isWalker = false;
  bool isOnGround = false;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<Kelda_EnemyRobotMover> eRM;
  engine::Ref<Kelda_EnemyFireGroundedRobot> eFG;
  int random = 0;
  bool isTarget = false;
  float bulletRate = 0;  // shots every 2 x bulletRate
  float nextFireTime = 0;
  engine::SoundClipRef gunSound;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::SphereCollider> sphereColl;
  ObjectRef spine;
  bool shooting = true;

  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(engine::Collider& other) override;

  void WalkingWayPoints();
  void AttackPlayer();
  void EnemyShoot();
  void DelayForReload();
  void Reload();
  void ResetReloading();
  void CheckIfTargetChanged();
  // Knocked down by the scene: thrown back and up, and killed.
  void DisableThings();

 private:
  engine::Animator* animator() const;
  void setBool(const char* name, bool on) const;
  bool getBool(const char* name) const;
  void stopAndShoot(float acceleration);
  void chase();
  void setDestination(const engine::SceneObject& point);
};

}  // namespace kelda
