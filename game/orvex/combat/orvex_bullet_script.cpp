/*
 * Gives combat::BulletScript its hit handling through overrides: one fetches where the particles
 * struck, the other applies the damage. The table kKinds pairs a tag with the function that looks
 * for the matching behaviour and reports whether it was there.
 */
#include "game/orvex/combat/orvex_bullet_script.hpp"

#include <array>

#include "engine/data/registry.hpp"
#include "game/combat/enemy_kinds.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/combat/orvex_enemy_health.hpp"
#include "game/orvex/combat/orvex_shoot_target.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_BulletScript, combat::BulletScript, "Orvex_BulletScript") {}

namespace {

// The damage is left unnamed because a target is told only that it was hit.
bool hitTarget(engine::SceneObject& struck, float) {
  auto* target = struck.get<Orvex_ShootTarget>();
  if (target) target->BulletHit();
  return target != nullptr;
}

bool hitShip(engine::SceneObject& struck, float damage) {
  auto* ship = struck.get<Orvex_EnemyHealth>();
  if (ship) ship->ReduceEnemyHealth(damage);
  return ship != nullptr;
}

const std::array<combat::EnemyKind, 2> kKinds{{
    {launch::tags::Enemy, &hitTarget},
    {Orvex_BulletScript::kShipTag, &hitShip},
}};

}  // namespace

std::span<const engine::ParticleHit> Orvex_BulletScript::fetchCollisionEvents(const engine::SceneObject& struck) {
  if (!part) return {};
  part->collisionEvents(struck, collisionEvents);
  // The result views the member vector, so it holds only until the next fetch refills it.
  return collisionEvents;
}

bool Orvex_BulletScript::applyHit(engine::SceneObject& struck) {
  combat::hitEnemy(kKinds, struck, damage);
  return true;  // the hit effect moves whether or not the object took the hit
}

}  // namespace orvex
