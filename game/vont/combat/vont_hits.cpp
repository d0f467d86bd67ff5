#include "game/vont/combat/vont_hits.hpp"

#include "engine/core/world.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "game/combat/mission_link.hpp"
#include "kits/weapons/hit_marker.hpp"
#include "kits/weapons/send_damage.hpp"

namespace vont {

namespace {

// The kind's health operation, then the mark on the player's crosshair: a hit
// on a living enemy, a kill when its health `Left` ran out with this hit.
template <class Health, auto Operation, auto Left>
bool hurtAndMark(engine::SceneObject& struck, float damage) {
  Health* health = struck.get<Health>();
  if (!health) return false;
  const bool wasAlive = health->*Left > 0;
  (health->*Operation)(damage);
  if (engine::World* world = struck.world(); world && wasAlive) kits::reportHit(*world, health->*Left <= 0);
  return true;
}

using Grounded = Vont_EnemyFireGrounded;
using Car = Vont_EnemyDamage;
using Heli = Vont_EnemyHeliShooter;

constexpr combat::EnemyKind kVontKinds[] = {
    {"EnemyTerrorist", &hurtAndMark<Grounded, &Grounded::ReduceEnemyHealth, &Grounded::enemyHealth>},
    {"EnemyCar", &hurtAndMark<Car, &Car::ReduceEnemyHealth, &Car::enemyHealth>},
    {"EnemyTank", &hurtAndMark<Heli, &Heli::ReduceEnemyHeliHealth, &Heli::heliHealth>},
    // Free-roam soldiers are tagged "Enemy", so that cars ram them and hazards
    // clear them away; shots hurt them as any grounded shooter.
    {"Enemy", &hurtAndMark<Grounded, &Grounded::ReduceEnemyHealth, &Grounded::enemyHealth>},
};

}  // namespace

std::span<const combat::EnemyKind> vontEnemyKinds() { return kVontKinds; }

void damageTrafficCar(engine::SceneObject& car, float damage) { kits::sendDamage(car, static_cast<int>(damage)); }

}  // namespace vont
