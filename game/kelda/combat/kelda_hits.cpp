/*
 * Pairs each enemy tag with a function that calls the matching component's damage method, and
 * hands the table out as a span. A shot can then hurt its target by tag without knowing the enemy
 * classes.
 */
#include "game/kelda/combat/kelda_hits.hpp"

#include "game/kelda/combat/kelda_enemy_damage.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded_robot.hpp"
#include "game/kelda/combat/kelda_enemy_heli_shooter.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

namespace {

constexpr combat::EnemyKind kKeldaKinds[] = {
    {launch::tags::Enemy, &combat::hurtThrough<Kelda_EnemyFireGroundedRobot, &Kelda_EnemyFireGroundedRobot::ReduceEnemyHealth>},
    {launch::tags::EnemyCar, &combat::hurtThrough<Kelda_EnemyDamage, &Kelda_EnemyDamage::ReduceEnemyHealth>},
    {launch::tags::EnemyTank, &combat::hurtThrough<Kelda_EnemyHeliShooter, &Kelda_EnemyHeliShooter::ReduceEnemyHeliHealth>},
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const combat::EnemyKind> keldaEnemyKinds() { return kKeldaKinds; }

}  // namespace kelda
