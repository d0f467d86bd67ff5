/*
 * Holds the table that ties enemy tags to health behaviours, along with the objective and traffic
 * car handling that bullets and missiles share.
 */
#include "game/combat/vont_hits.hpp"

#include "engine/core/world.hpp"
#include "game/combat/vont_enemy_damage.hpp"
#include "game/combat/vont_enemy_fire_grounded.hpp"
#include "game/combat/vont_enemy_heli_shooter.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/weapons/damage_receiver.hpp"

namespace combat {

namespace {

// Operation is a template argument, so each instance is a plain function whose address fits the
// hurt pointer of EnemyKind.
template <class Health, auto Operation>
bool hurt(engine::SceneObject& struck, float damage) {
  Health* health = struck.get<Health>();
  if (!health) return false;
  (health->*Operation)(damage);
  return true;
}

// The tag need not resemble the behaviour: "EnemyTank" leads to the helicopter's health. A new
// kind needs an entry here, or its hits count as notAnEnemy.
constexpr EnemyKind kVontKinds[] = {
    {"EnemyTerrorist", &hurt<Vont_EnemyFireGrounded, &Vont_EnemyFireGrounded::ReduceEnemyHealth>},
    {"EnemyCar", &hurt<Vont_EnemyDamage, &Vont_EnemyDamage::ReduceEnemyHealth>},
    {"EnemyTank", &hurt<Vont_EnemyHeliShooter, &Vont_EnemyHeliShooter::ReduceEnemyHeliHealth>},
};

}  // namespace

std::span<const EnemyKind> vontEnemyKinds() { return kVontKinds; }

void completeVontShootTarget(engine::SceneObject& target) {
  auto* manager = vont::Vont_GameManager::instance.get();
  if (!manager) return;
  // Set before updateObjective so that the flag is already up when the update runs.
  manager->updateOnce = true;
  manager->updateObjective();
  if (engine::World* world = target.world()) world->destroy(target);
}

void damageTrafficCar(engine::SceneObject& car, float damage) {
  // The cast drops the fraction: 7.9 becomes 7, and damage below 1 becomes 0.
  if (auto* receiver = car.get<kits::DamageReceiver>()) receiver->ReduceEnemyHealth(static_cast<int>(damage));
}

}  // namespace combat
