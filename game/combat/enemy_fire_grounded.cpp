/*
 * Turns an enemy towards its target, fires by the clock while the target is in range, and takes
 * damage until it dies. aim() gives the target and the game-over state each frame; onFrame() then
 * checks game over, target, range and death in that order before it turns and fires.
 * StopAnimation() sets triggerAnime again, so each return into range starts the shooting animation
 * once. After death, dead holds back both the firing and a second run of the death steps.
 */
#include "game/combat/enemy_fire_grounded.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/combat/enemy_range.hpp"
#include "game/combat/placement.hpp"

namespace combat {

ENGINE_REGISTER(EnemyFireGrounded, engine::Behaviour, "EnemyFireGrounded") {
  type.field("bullet", &EnemyFireGrounded::bullet)
      .field("bulletSpawnLocation", &EnemyFireGrounded::bulletSpawnLocation)
      .field("fireRate", &EnemyFireGrounded::fireRate)
      .field("fireRateSound", &EnemyFireGrounded::fireRateSound)
      .field("gunSound", &EnemyFireGrounded::gunSound)
      .field("maxRange", &EnemyFireGrounded::maxRange)
      .field("enemyHealth", &EnemyFireGrounded::enemyHealth)
      .field("destroyEnemyAfterDeathIn", &EnemyFireGrounded::destroyEnemyAfterDeathIn)
      .field("mainCanvas", &EnemyFireGrounded::mainCanvas)
      .field("healthSlider", &EnemyFireGrounded::healthSlider)
      .field("blast", &EnemyFireGrounded::blast)
      .field("useBlastOnDeath", &EnemyFireGrounded::useBlastOnDeath)
      .field("lockToYaxis", &EnemyFireGrounded::lockToYaxis)
      .field("startFire", &EnemyFireGrounded::startFire)
      .field("nextFireTime", &EnemyFireGrounded::nextFireTime)
      .field("nextFireTimeSound", &EnemyFireGrounded::nextFireTimeSound)
      .field("audioSource", &EnemyFireGrounded::audioSource)
      .field("anime", &EnemyFireGrounded::anime)
      .field("target", &EnemyFireGrounded::target)
      .field("playerPos", &EnemyFireGrounded::playerPos)
      .field("isInRange", &EnemyFireGrounded::isInRange)
      .field("dead", &EnemyFireGrounded::dead)
      .field("triggerAnime", &EnemyFireGrounded::triggerAnime)
      .method("ReduceEnemyHealth", &EnemyFireGrounded::ReduceEnemyHealth)
      .method("StartAnimation", &EnemyFireGrounded::StartAnimation)
      .method("StopAnimation", &EnemyFireGrounded::StopAnimation)
      .check([](const EnemyFireGrounded& e) { return enemyRangeProblem(e.maxRange); });
}

void EnemyFireGrounded::onFirstFrame() {
  audioSource = object().get<engine::AudioSource>();
  anime = object().get<engine::Animator>();
}

void EnemyFireGrounded::onFrame() {
  Aim now = aim();
  // When aim() names no player, the last known target stays in use.
  if (now.player) target = now.player;
  if (now.gameOver) {
    StopAnimation();
    return;
  }
  if (!target) return;

  const engine::vec3 targetPosition = target->position();
  if (mainCanvas) mainCanvas->lookAt(targetPosition);
  playerPos = targetPosition - object().position();
  // The squared distance is compared with maxRange as it stands, so maxRange is in squared units:
  // 100 means a reach of 10.
  isInRange = glm::dot(playerPos, playerPos) < maxRange;
  if (!isInRange) {
    StopAnimation();
    return;
  }
  if (dead) return;

  object().lookAt(targetPosition);
  // lookAt() also tilts towards a higher or lower target; keeping only the yaw holds the enemy
  // upright.
  if (lockToYaxis) object().setEulerAngles({0, object().eulerAngles().y, 0});
  fireByTheBeat(world().time.time);
  if (triggerAnime) {
    triggerAnime = false;
    StartAnimation();
  }
}

// Both clocks work alike. A shot sets nextFireTime one fireRate ahead and the test adds another:
// with a rate of 0.5, a shot at 10.0 stores 10.5 and the next comes after 11.0.
void EnemyFireGrounded::fireByTheBeat(double clock) {
  if (clock > nextFireTime + fireRate) {
    nextFireTime = static_cast<float>(clock);
    if (bulletSpawnLocation)
      placeCopy(world(), bullet, bulletSpawnLocation->position(), bulletSpawnLocation->rotation());
    nextFireTime += fireRate;
  }
  if (clock > nextFireTimeSound + fireRateSound) {
    nextFireTimeSound = static_cast<float>(clock);
    if (audioSource && gunSound) audioSource->playOneShot(gunSound);
    nextFireTimeSound += fireRateSound;
  }
}

void EnemyFireGrounded::StartAnimation() {
  startFire = true;
  if (anime) anime->setBool("EnemyShoot", true);
}

void EnemyFireGrounded::StopAnimation() {
  startFire = false;
  if (anime) anime->setBool("EnemyShoot", false);
  triggerAnime = true;
}

void EnemyFireGrounded::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  if (healthSlider) healthSlider->SetValue(enemyHealth);
  if (enemyHealth > 0 || dead) return;

  dead = true;
  if (anime) anime->setTrigger("EnemyDead");
  if (mainCanvas) mainCanvas->setActive(false);
  // The box is looked at only when there is no capsule, so one collider at most is switched off.
  if (auto* capsule = object().get<engine::CapsuleCollider>())
    capsule->setEnabled(false);
  else if (auto* box = object().get<engine::BoxCollider>())
    box->setEnabled(false);
  // An objective counts what is left of it by its children.
  object().setParent(nullptr);
  // The game's steps find the object already detached from its parent but not yet handed over for
  // its delayed removal.
  killed();
  if (useBlastOnDeath) placeCopy(world(), blast, object().position(), object().rotation(), kEffectLifetime);
  world().destroy(object(), destroyEnemyAfterDeathIn);
}

}  // namespace combat
