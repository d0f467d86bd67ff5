/*
 * Instantiates a pickup template and settles the copy at a given height, returning null when the
 * template is unset or instantiation yields nothing.
 */
#include "game/vont/free_roam/pickup_placement.hpp"

namespace vont {

engine::SceneObject* placePickup(engine::World& world, const engine::TemplateRef& original, engine::vec3 at,
                                 float height) {
  if (!original) return nullptr;
  engine::SceneObject* copy = world.instantiate(original.root(), at, engine::quat(1, 0, 0, 0));
  if (!copy) return nullptr;
  copy->rotate(engine::vec3(-90, 0, 0));
  // Only y is replaced; x and z stay.
  engine::vec3 p = copy->position();
  copy->setPosition(engine::vec3(p.x, height, p.z));
  return copy;
}

}  // namespace vont
