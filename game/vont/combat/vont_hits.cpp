#include "game/vont/combat/vont_hits.hpp"

#include "engine/core/world.hpp"
#include "game/vont/combat/vont_enemy_damage.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/combat/vont_enemy_heli_shooter.hpp"
#include "game/combat/mission_link.hpp"
#include "kits/weapons/send_damage.hpp"

namespace vont {

namespace {

template <class Health, auto Operation>
bool hurt(engine::SceneObject& struck, float damage) {
  Health* health = struck.get<Health>();
  if (!health) return false;
  (health->*Operation)(damage);
  return true;
}

constexpr combat::EnemyKind kVontKinds[] = {
    {"EnemyTerrorist", &hurt<Vont_EnemyFireGrounded, &Vont_EnemyFireGrounded::ReduceEnemyHealth>},
    {"EnemyCar", &hurt<Vont_EnemyDamage, &Vont_EnemyDamage::ReduceEnemyHealth>},
    {"EnemyTank", &hurt<Vont_EnemyHeliShooter, &Vont_EnemyHeliShooter::ReduceEnemyHeliHealth>},
    // Free-roam soldiers are tagged "Enemy", so that cars ram them and hazards
    // clear them away; shots hurt them as any grounded shooter.
    {"Enemy", &hurt<Vont_EnemyFireGrounded, &Vont_EnemyFireGrounded::ReduceEnemyHealth>},
};

}  // namespace

std::span<const combat::EnemyKind> vontEnemyKinds() { return kVontKinds; }

void damageTrafficCar(engine::SceneObject& car, float damage) { kits::sendDamage(car, static_cast<int>(damage)); }

}  // namespace vont
