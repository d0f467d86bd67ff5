/*
 * Runs a walking robot from patrol to attack. WalkingWayPoints, repeated every 0.5 s, patrols
 * until a trigger sets isTarget and calls AttackPlayer from then on. These beats fire nothing
 * themselves: they set the animator's "StartWalk" and "Shoot", and onPhysicsStep reads both to
 * turn the robot and time its shots. A reload interrupts this by clearing shooting and raising
 * "Reload" until ResetReloading.
 */
#include "game/kelda/combat/kelda_enemy_robot_shooter.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/mission_link.hpp"
#include "game/combat/placement.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/combat/kelda_enemy_robot_mover.hpp"
#include "game/kelda/combat/kelda_mission_link.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

ENGINE_RECORD(RobotWayPoints) { record.field("wP", &RobotWayPoints::wP); }

ENGINE_REGISTER(Kelda_EnemyRobotShooter, engine::Behaviour, "Kelda_EnemyRobotShooter") {
  using S = Kelda_EnemyRobotShooter;
  type.field("wayPoint", &S::wayPoint)
      .field("bulletParticle", &S::bulletParticle)
      .field("bulletSpawnPoint", &S::bulletSpawnPoint)
      .field("targetOther", &S::targetOther)
      .field("playerTarget", &S::playerTarget)
      .field("isWalker", &S::isWalker)
      .field("isOnGround", &S::isOnGround)
      .field("agent", &S::agent)
      .field("eRM", &S::eRM)
      .field("eFG", &S::eFG)
      .field("random", &S::random)
      .field("isTarget", &S::isTarget)
      .field("bulletRate", &S::bulletRate)
      .field("nextFireTime", &S::nextFireTime)
      .field("gunSound", &S::gunSound)
      .field("audioSource", &S::audioSource)
      .field("sphereColl", &S::sphereColl)
      .field("spine", &S::spine)
      .field("shooting", &S::shooting);
  type.method("WalkingWayPoints", &S::WalkingWayPoints)
      .method("AttackPlayer", &S::AttackPlayer)
      .method("EnemyShoot", &S::EnemyShoot)
      .method("DelayForReload", &S::DelayForReload)
      .method("Reload", &S::Reload)
      .method("ResetReloading", &S::ResetReloading)
      .method("CheckIfTargetChanged", &S::CheckIfTargetChanged)
      .method("DisableThings", &S::DisableThings);
  // A rate of 0 would fire on every physics step.
  type.check([](const S& s) { return s.bulletRate > 0 ? std::string() : "bulletRate above 0"; });
}

namespace {

// The gate for path calls: destinations, stops and resumes go only to an agent that is present,
// active and on the mesh.
bool onMesh(const engine::NavMeshAgent* agent) { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

}  // namespace

void Kelda_EnemyRobotShooter::onFirstFrame() {
  agent = object().get<engine::NavMeshAgent>();
  eRM = object().get<Kelda_EnemyRobotMover>();
  eFG = object().get<Kelda_EnemyFireGroundedRobot>();
  audioSource = object().get<engine::AudioSource>();
  sphereColl = object().get<engine::SphereCollider>();
  // Points already in the list are dropped; it is refilled with the children of the patrol object,
  // and without that object it stays empty and the robot does not patrol.
  wayPoint.wP.clear();
  if (engine::SceneObject* points = enemyPatrolPoints())
    for (size_t i = 0; i < points->childCount(); ++i) wayPoint.wP.emplace_back(points->child(i));
  // The attack is decided on this beat too, so a robot may answer a player up to half a second
  // after the trigger.
  invokeRepeating("WalkingWayPoints", 2, 0.5f);
  // Tested once, at the start: a robot with shooting off then gets no reload beat.
  if (shooting) invokeRepeating("DelayForReload", 7, 6);
}

engine::Animator* Kelda_EnemyRobotShooter::animator() const {
  if (eRM && eRM->animator) return eRM->animator.get();
  return object().get<engine::Animator>();
}

void Kelda_EnemyRobotShooter::setBool(const char* name, bool on) const {
  if (engine::Animator* a = animator()) a->setBool(name, on);
}

// A missing animator reads as false, so such a robot does not fire from onPhysicsStep.
bool Kelda_EnemyRobotShooter::getBool(const char* name) const {
  engine::Animator* a = animator();
  return a && a->getBool(name);
}

void Kelda_EnemyRobotShooter::setDestination(const engine::SceneObject& point) {
  if (onMesh(agent)) agent->setDestination(point.position());
}

// ---- patrol

void Kelda_EnemyRobotShooter::WalkingWayPoints() {
  if (eFG && eFG->dead) return;
  if (combat::missionAim().gameOver || robotsPaused()) {
    setBool("Shoot", false);
    return;
  }
  if (!agent) return;
  // Nothing in this class clears isTarget, so a robot that has met a target does not go back to
  // patrolling by itself.
  if (isTarget) {
    AttackPlayer();
    return;
  }
  if (!isOnGround) return;
  setBool("Shoot", false);
  // Cleared before the test below, so a robot with no points, or one that is no walker, stands
  // still; a patrolling one sets it again.
  setBool("StartWalk", false);
  const int points = static_cast<int>(wayPoint.wP.size());
  if (points == 0 || !isWalker) return;

  agent->acceleration = kWalkAcceleration;
  setBool("StartWalk", true);
  agent->speed = kPatrolSpeed;
  // random is also a scene field and may lie outside the list, so it is brought back before
  // indexing.
  if (random < 0 || random >= points) random = 0;
  engine::SceneObject* point = wayPoint.wP[static_cast<size_t>(random)];
  if (!point) return;
  setDestination(*point);
  if (glm::length(object().position() - point->position()) < kPatrolRadius) {
    // A single point has no other to go to: the robot stays by it.
    if (points < 2) return;
    // Uniform over the other points: draw from one fewer and skip the current one.
    int next = engine::Random::global().range(0, points - 1);
    // With 4 points and random 1 the draw is 0, 1 or 2; 1 and 2 become 2 and 3, so the current
    // point cannot come up.
    if (next >= random) ++next;
    random = next;
    if (engine::SceneObject* nextPoint = wayPoint.wP[static_cast<size_t>(random)]) setDestination(*nextPoint);
  } else {
    setDestination(*point);
  }
}

// ---- attack

void Kelda_EnemyRobotShooter::AttackPlayer() {
  // ResetReloading calls this outside the patrol beat, so the game-over and pause tests are made
  // here as well.
  if (combat::missionAim().gameOver || getBool("Electricuted")) return;
  if (robotsPaused() || getBool("Reload")) {
    setBool("Shoot", false);
    return;
  }
  if (!playerTarget) return;
  const engine::vec3 target = playerTarget->position();
  // Compares the world height, not the height above the robot. A target this high is shot at from
  // where the robot stands, whatever the distance.
  if (target.y > kHighTarget) {
    stopAndShoot(kHighTargetAcceleration);
    return;
  }
  const float d = glm::length(target - object().position());
  const float s = agent ? agent->stoppingDistance : 0.0f;
  // Both margins are counted from the agent's stopping distance. A distance that meets neither
  // test changes nothing, and the robot goes on with what it was doing.
  if (d > s + kChaseMargin)
    chase();
  else if (d < s + kShootMargin)
    stopAndShoot(kShootAcceleration);
}

// Needs playerTarget to be set: it is used without a test, and AttackPlayer has checked it.
void Kelda_EnemyRobotShooter::chase() {
  // stopAndShoot switches the volume off; with it on again, a player walking in can reach
  // onTriggerEnter.
  if (sphereColl) sphereColl->setEnabled(true);
  setBool("Shoot", false);
  // A robot that does not walk only ceases fire when its target is too far.
  if (!isWalker) return;
  if (onMesh(agent)) {
    agent->setDestination(playerTarget->position());
    agent->resume();
  }
  setBool("StartWalk", true);
  if (engine::Animator* a = animator()) a->setFloat("Move", 1);
  if (agent) {
    agent->speed = kChaseSpeed;
    agent->acceleration = kWalkAcceleration;
  }
}

void Kelda_EnemyRobotShooter::stopAndShoot(float acceleration) {
  if (isWalker) {
    if (sphereColl) sphereColl->setEnabled(false);
    if (onMesh(agent)) {
      agent->stop();
      agent->acceleration = acceleration;
    }
  }
  // Comes after the halt: a robot without a health component, or with no health left, stops moving
  // but does not raise "Shoot".
  if (!eFG || eFG->enemyHealth <= 0) return;
  setBool("StartWalk", false);
  if (engine::Animator* a = animator()) a->setFloat("Move", 0);
  // During a reload shooting is false, which keeps "Shoot" down.
  if (shooting) setBool("Shoot", true);
}

// ---- aiming and firing

void Kelda_EnemyRobotShooter::onPhysicsStep() {
  if (!playerTarget) return;
  const engine::vec3 target = playerTarget->position();
  if (!getBool("StartWalk")) {
    // The body turns toward the target's x and z at its own height, so it stays upright; the spine
    // takes the target's real height. A target straight above or below gives no heading, and the
    // body then keeps its own.
    const engine::vec3 own = object().position();
    if (glm::length(engine::vec3(target.x - own.x, 0, target.z - own.z)) > 1e-4f)
      object().lookAt(engine::vec3(target.x, own.y, target.z));
    // An exact comparison: a stopping distance equal to this constant marks a robot that aims with
    // its body alone, so changing either number changes how it aims.
    const bool bodyOnly = agent && agent->stoppingDistance == kBodyAimStoppingDistance;
    if (spine && !bodyOnly) spine->lookAt(target);
  }
  if (!getBool("Shoot")) return;
  const double clock = world().time.fixedTime;
  // bulletRate counts twice, here and in the addition after the shot. With a rate of 0.5, a shot
  // at 10.0 leaves nextFireTime at 10.5, and the next comes after 11.0.
  if (clock > nextFireTime + bulletRate) {
    nextFireTime = static_cast<float>(clock);
    EnemyShoot();
    nextFireTime += bulletRate;
  }
}

void Kelda_EnemyRobotShooter::EnemyShoot() {
  if (eFG && eFG->dead) return;
  if (!bulletParticle || !bulletSpawnPoint) return;
  engine::SceneObject* bullet = combat::placeCopy(world(), bulletParticle, bulletSpawnPoint->position(),
                                                  bulletParticle.root().rotation());
  // The copy starts with the prefab's own rotation and keeps it when there is no target.
  if (bullet && playerTarget) bullet->lookAt(playerTarget->position());
  if (audioSource && gunSound) audioSource->playOneShot(gunSound);
}

// ---- reload

void Kelda_EnemyRobotShooter::DelayForReload() {
  // The random delay on top of the fixed beat makes robots that started together unlikely to
  // reload together.
  invoke("Reload", engine::Random::global().range(kReloadDelayMin, kReloadDelayMax));
}

void Kelda_EnemyRobotShooter::Reload() {
  // A robot that is not firing skips this reload and waits for the next beat.
  if (!getBool("Shoot")) return;
  shooting = false;
  setBool("Shoot", false);
  setBool("Reload", true);
  invoke("ResetReloading", kReloadSeconds);
}

void Kelda_EnemyRobotShooter::ResetReloading() {
  // Both flags are restored before AttackPlayer, which returns early while "Reload" is up and
  // raises "Shoot" only with shooting on. Calling it here spares the wait for the next beat.
  shooting = true;
  setBool("Reload", false);
  AttackPlayer();
}

// ---- detection

void Kelda_EnemyRobotShooter::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entered = other.object();
  if (entered.compareTag(launch::tags::CharPlayer)) {
    isTarget = true;
    playerTarget = &entered;
    // One follow-up beat however often the player walks in again (each chase
    // switches the volume back on).
    if (!isInvoking("CheckIfTargetChanged")) invokeRepeating("CheckIfTargetChanged", 3, 3);
    // Once the player's own figure is found the volume has done its work; chase switches it on
    // again.
    if (entered.get<Kelda_PlayerController>() && sphereColl) sphereColl->setEnabled(false);
  } else if (targetOther) {
    // Anything else that enters, whatever its tag, turns the robot on targetOther when one is set.
    isTarget = true;
    playerTarget = targetOther;
  }
}

void Kelda_EnemyRobotShooter::CheckIfTargetChanged() {
  // The player's current form: its child 0 is what the robots aim at.
  engine::SceneObject* player = combat::missionAim().player;
  // With no player at the moment the last target is kept.
  if (!player) return;
  engine::SceneObject* aimPoint = player->child(0);
  playerTarget = aimPoint ? aimPoint : player;
}

// ---- knock-down

void Kelda_EnemyRobotShooter::DisableThings() {
  if (agent) agent->setEnabled(false);
  if (auto* body = object().get<engine::Rigidbody>()) {
    // Impulses do not move a kinematic body, so this comes before them; equal pushes back and up
    // throw the robot at 45 degrees.
    body->isKinematic = false;
    body->addForce(-object().forward() * 5.0f, engine::ForceMode::impulse);
    body->addForce(object().up() * 5.0f, engine::ForceMode::impulse);
  }
  // Takes the usual damage path, so a robot with 500 health or less dies here with all its death
  // steps.
  if (eFG) eFG->ReduceEnemyHealth(500);
}

}  // namespace kelda
