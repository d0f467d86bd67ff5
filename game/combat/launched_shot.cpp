/*
 * The launch happens on the first frame, when the start position is recorded, the removal
 * scheduled and the push given. A shot without a rigidbody gets no push but still expires.
 */
#include "game/combat/launched_shot.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/placement.hpp"

namespace combat {

ENGINE_REGISTER(LaunchedShot, engine::Behaviour, "LaunchedShot") {
  type.field("Lifetime", &LaunchedShot::Lifetime)
      .field("Speed", &LaunchedShot::Speed)
      .field("damage", &LaunchedShot::damage)
      .field("collisionEffect", &LaunchedShot::collisionEffect);
}

void LaunchedShot::onFirstFrame() {
  launchedFrom_ = object().position();
  world().destroy(object(), static_cast<float>(Lifetime));
  // An impulse is divided by the body's mass: a Speed of 80 gives a mass of 2 only 40 units per
  // second.
  if (auto* body = object().get<engine::Rigidbody>())
    body->addForce(object().forward() * Speed, engine::ForceMode::impulse);
}

void LaunchedShot::placeEffect(engine::vec3 position, engine::quat rotation) {
  placeCopy(world(), collisionEffect, position, rotation, kEffectLifetime);
}

}  // namespace combat
