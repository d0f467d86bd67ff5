/*
 * Reports a lost level to the mission manager when this object collides with one tagged Destroy;
 * other collisions, and a scene without a manager, have no effect.
 */
#include "game/kelda/vehicles/kelda_destroy.hpp"

#include "engine/data/registry.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_Destroy, engine::Behaviour, "Kelda_Destroy") {}

void Kelda_Destroy::onCollision(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.object.get();
  if (!other || !other->compareTag(launch::tags::Destroy)) return;
  if (common::MissionManager* mission = common::MissionManager::current()) mission->GameLoseDelay();
}

}  // namespace kelda
