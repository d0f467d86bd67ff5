#include "game/kelda/combat/kelda_enemy_heli_shooter.hpp"

#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyHeliShooter, combat::EnemyHeliShooter, "Kelda_EnemyHeliShooter") {}

engine::SceneObject* Kelda_EnemyHeliShooter::aimAt() { return combat::missionAim().player; }

bool Kelda_EnemyHeliShooter::holdsFire() { return combat::missionAim().gameOver; }

}  // namespace kelda
