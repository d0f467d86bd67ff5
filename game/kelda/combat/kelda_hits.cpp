#include "game/kelda/combat/kelda_hits.hpp"

#include "game/kelda/combat/kelda_enemy_damage.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/combat/kelda_enemy_heli_shooter.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

namespace {

template <class Health, auto Operation>
bool hurt(engine::SceneObject& struck, float damage) {
  Health* health = struck.get<Health>();
  if (!health) return false;
  (health->*Operation)(damage);
  return true;
}

constexpr combat::EnemyKind kKeldaKinds[] = {
    {launch::tags::Enemy, &hurt<Kelda_EnemyFireGroundedRobot, &Kelda_EnemyFireGroundedRobot::ReduceEnemyHealth>},
    {launch::tags::EnemyCar, &hurt<Kelda_EnemyDamage, &Kelda_EnemyDamage::ReduceEnemyHealth>},
    {launch::tags::EnemyTank, &hurt<Kelda_EnemyHeliShooter, &Kelda_EnemyHeliShooter::ReduceEnemyHeliHealth>},
};

}  // namespace

std::span<const combat::EnemyKind> keldaEnemyKinds() { return kKeldaKinds; }

}  // namespace kelda
