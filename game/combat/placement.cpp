/*
 * Creates the copy and schedules its removal in one call, so callers placing short-lived effects
 * can ignore the returned pointer.
 */
#include "game/combat/placement.hpp"

namespace combat {

engine::SceneObject* placeCopy(engine::World& world, const engine::TemplateRef& original, engine::vec3 position,
                               engine::quat rotation, float removeAfter) {
  if (!original) return nullptr;
  engine::SceneObject* copy = world.instantiate(original.root(), position, rotation);
  if (copy && removeAfter > 0) world.destroy(*copy, removeAfter);
  return copy;
}

}  // namespace combat
