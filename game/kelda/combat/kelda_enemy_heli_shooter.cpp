/*
 * Answers the shared helicopter code's two questions, whom to aim at and whether to hold fire,
 * from the mission. Nothing is cached, so each answer follows the mission's state at the time of
 * the call.
 */
#include "game/kelda/combat/kelda_enemy_heli_shooter.hpp"

#include <string>

#include "engine/data/registry.hpp"
#include "game/combat/mission_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyHeliShooter, combat::EnemyHeliShooter, "Kelda_EnemyHeliShooter") {
  // The first entry is the launch point.
  type.check([](const Kelda_EnemyHeliShooter& h) {
    return h.WeaponsPivot.empty() ? "a launch point in WeaponsPivot" : std::string();
  });
}

engine::SceneObject* Kelda_EnemyHeliShooter::aimAt() { return combat::missionAim().player; }

bool Kelda_EnemyHeliShooter::holdsFire() { return combat::missionAim().gameOver; }

}  // namespace kelda
