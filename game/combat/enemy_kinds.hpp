#pragma once
// Shots hurt enemies through the health operation of the enemy kind that the
// struck object's tag names. Each game has its own table of kinds.

#include <span>
#include <string_view>

#include "engine/core/scene_object.hpp"

namespace combat {

struct EnemyKind {
  std::string_view tag;
  // Calls the kind's health operation on the struck object; false when the
  // object lacks the kind's health behaviour.
  bool (*hurt)(engine::SceneObject& struck, float damage);
};

// The hurt entry of a kind whose health behaviour `Health` takes damage
// through `Operation`: {"EnemyCar", &hurtThrough<Car, &Car::ReduceEnemyHealth>}.
template <class Health, auto Operation>
bool hurtThrough(engine::SceneObject& struck, float damage) {
  Health* health = struck.get<Health>();
  if (!health) return false;
  (health->*Operation)(damage);
  return true;
}

enum class EnemyHit {
  notAnEnemy,  // the tag names no kind
  hurt,
  noHealth,    // an enemy's tag without its health behaviour: the hit handling ends
};

EnemyHit hitEnemy(std::span<const EnemyKind> kinds, engine::SceneObject& struck, float damage);

// A struck object tagged as a shootable mission objective.
inline constexpr std::string_view kShootTargetTag = "ShootTarget";

}  // namespace combat
