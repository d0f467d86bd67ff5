/*
 * Stateless helpers for a gun's shot: vehicleOf() gives the object to leave out, traceShot() finds
 * where the shot ends, and showShot() and hideShot() switch the visuals for it.
 */
#include "kits/weapons/shot_look.hpp"

#include "engine/core/world.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace kits {

const engine::SceneObject& vehicleOf(const engine::SceneObject& gun) {
  auto* body = gun.getInParent<engine::Rigidbody>();
  return body ? body->object() : gun;
}

ShotPath traceShot(engine::World& world, engine::vec3 origin, engine::vec3 direction, float range,
                   const engine::SceneObject& own) {
  // The result for a miss, also used when the world has no physics system.
  ShotPath path{nullptr, origin + direction * range};
  auto* physics = world.findSystem<engine::PhysicsWorld>();
  if (!physics) return path;
  // All hits are needed because the first may be the shooter's own vehicle. The first foreign one
  // is returned, so this relies on the hits coming nearest first.
  for (const engine::RaycastHit& hit :
       physics->raycastAll(origin, direction, range, engine::kDefaultRaycastLayers, engine::QueryTriggers::ignore)) {
    engine::SceneObject* o = hit.object.get();
    if (!o || o == &own || o->isChildOf(own)) continue;
    return {o, hit.point};
  }
  return path;
}

void showShot(engine::SceneObject* flash, engine::SceneObject* tracer, engine::vec3 from, engine::vec3 to,
              engine::quat rotation) {
  if (flash) {
    flash->setActive(true);
    if (auto* fx = flash->get<engine::ParticleEffect>()) fx->play();
  }
  if (tracer) {
    tracer->setActive(true);
    // The shape is centred, so it sits at the midpoint: a 10 m shot puts it 5 m out with a z scale
    // of 10. Its x and y scale stay as they were.
    tracer->setPositionAndRotation((from + to) * 0.5f, rotation);
    const engine::vec3 scale = tracer->localScale();
    tracer->setLocalScale(engine::vec3(scale.x, scale.y, glm::length(to - from)));
  }
}

void hideShot(engine::SceneObject* flash, engine::SceneObject* tracer) {
  if (flash) flash->setActive(false);
  if (tracer) tracer->setActive(false);
}

}  // namespace kits
