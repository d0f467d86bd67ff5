/*
 * Aiming runs on the physics step and shooting on the frame: onPhysicsStep stores the target and
 * the offset to it, and onFrame counts down the reload and tests that stored offset against the
 * range. FireMissile only sights and starts the wait; the rocket itself is placed by the
 * RocketFlight routine. Damage comes in through ReduceEnemyHeliHealth, where the dead flag lets
 * the death steps run once.
 */
#include "game/combat/enemy_heli_shooter.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/enemy_range.hpp"
#include "game/combat/placement.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace combat {

ENGINE_REGISTER(EnemyHeliShooter, engine::Behaviour, "EnemyHeliShooter") {
  type.field("rocket", &EnemyHeliShooter::rocket)
      .field("RocketReloadTime", &EnemyHeliShooter::RocketReloadTime)
      .field("WeaponsPivot", &EnemyHeliShooter::WeaponsPivot)
      .field("maxRange", &EnemyHeliShooter::maxRange)
      .field("heliHealth", &EnemyHeliShooter::heliHealth)
      .field("target", &EnemyHeliShooter::target)
      .field("pivot", &EnemyHeliShooter::pivot)
      .field("playerPos", &EnemyHeliShooter::playerPos)
      .field("dead", &EnemyHeliShooter::dead)
      .field("_curRocketReload", &EnemyHeliShooter::_curRocketReload)
      .field("isInRange", &EnemyHeliShooter::isInRange)
      .field("mainCanvas", &EnemyHeliShooter::mainCanvas)
      .field("healthSlider", &EnemyHeliShooter::healthSlider)
      .field("blast", &EnemyHeliShooter::blast)
      .field("useBlastOnDeath", &EnemyHeliShooter::useBlastOnDeath)
      .method("FireMissile", &EnemyHeliShooter::FireMissile)
      .method("ReduceEnemyHeliHealth", &EnemyHeliShooter::ReduceEnemyHeliHealth)
      .check([](const EnemyHeliShooter& e) { return enemyRangeProblem(e.maxRange); });
}

void EnemyHeliShooter::onPhysicsStep() {
  target = aimAt();
  if (!target) return;
  const engine::vec3 targetPosition = target->position();
  if (engine::SceneObject* turret = object().child(0)) turret->lookAt(targetPosition);
  if (mainCanvas) mainCanvas->lookAt(targetPosition);
  // Despite its name this is the offset from the helicopter to the target, so its squared length
  // is the squared distance onFrame needs.
  playerPos = targetPosition - object().position();
}

void EnemyHeliShooter::onFrame() {
  if (_curRocketReload > 0) _curRocketReload -= world().time.deltaTime;
  // Nothing to aim at yet: no range to test.
  if (!target) return;
  // Both sides are squared, which spares a square root: a maxRange of 2500 reaches targets nearer
  // than 50 units, and one at exactly 50 is out.
  isInRange = glm::dot(playerPos, playerPos) < maxRange;
  if (isInRange && !holdsFire()) FireMissile();
}

void EnemyHeliShooter::FireMissile() {
  if (_curRocketReload > 0) return;
  pivot = WeaponsPivot.empty() ? nullptr : WeaponsPivot.front().get();
  if (pivot) {
    const engine::vec3 from = pivot->position();
    engine::RaycastHit hit;
    if (engine::physicsOf(world()).raycast(from, pivot->forward(), &hit)) {
      const float distance = glm::length(from - hit.point);
      // The ray's result sets only the delay: a hit 50 units away gives 50 x 0.018 = 0.9 s.
      // RocketFlight ignores the point and the object passed to it.
      startRoutine(RocketFlight(hit.point, hit.object, distance * kRocketDelayPerUnit));
    }
  }
  // Reached with or without a hit, so a missed ray costs a full reload too.
  _curRocketReload = RocketReloadTime;
}

engine::Routine EnemyHeliShooter::RocketFlight(engine::vec3, engine::Ref<engine::SceneObject>, float time) {
  co_await engine::seconds(time);
  // Tested again after the wait, because the level may have ended since onFrame allowed the
  // attempt.
  if (holdsFire()) co_return;
  // The launch point as it stands now: the helicopter may have turned meanwhile.
  if (engine::SceneObject* launch = WeaponsPivot.empty() ? nullptr : WeaponsPivot.front().get())
    placeCopy(world(), rocket, launch->position(), launch->rotation());
}

void EnemyHeliShooter::ReduceEnemyHeliHealth(float damage) {
  heliHealth -= damage;
  if (healthSlider) healthSlider->SetValue(heliHealth);
  // With 50 health and hits of 20, the third leaves -10 and passes this test. Hits that land
  // before the removal stop here, so killed() is not called twice.
  if (heliHealth > 0 || dead) return;

  dead = true;
  heliHealth = 0;
  if (mainCanvas) mainCanvas->setActive(false);
  if (useBlastOnDeath) placeCopy(world(), blast, object().position(), object().rotation(), kEffectLifetime);
  if (auto* marker = object().get<kits::MinimapMarker>()) marker->hide();
  killed();
  world().destroy(object(), kRemoveAfterDeath);
}

}  // namespace combat
