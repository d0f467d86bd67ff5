#pragma once
// What Vont's shots can hit: the enemy kinds by tag, shootable mission
// objectives and traffic cars.

#include <span>

#include "engine/core/scene_object.hpp"
#include "game/combat/enemy_kinds.hpp"

namespace vont {

// "EnemyTerrorist" (grounded shooters), "EnemyCar" (enemy vehicles), "EnemyTank"
// (helicopters) and "Enemy" (the grounded shooters of free roam). A hit on a
// living one marks the player's crosshair (kits/weapons/hit_marker.hpp).
std::span<const combat::EnemyKind> vontEnemyKinds();

inline constexpr std::string_view kTrafficCarTag = "TrafficCar";

// Every behaviour of `car` that takes hits by name (the weapon kit's damage
// receiver, a free-roam damageable car) takes `damage` as a whole number
// (truncated toward zero), once.
void damageTrafficCar(engine::SceneObject& car, float damage);

}  // namespace vont
