#pragma once
// Pickups and coins of the free-roam city are laid flat at one height, whatever
// the height of the spawner or waypoint they come from: a copy is placed at the
// point with no rotation, turned by -90 degrees about x and lowered or raised
// to the pickup height.

#include "engine/core/world.hpp"
#include "engine/data/codec.hpp"

namespace vont {

// The height free-roam pickups and coins lie at.
inline constexpr float kPickupHeight = -30.47f;

// The copy, or null when the template is unset.
engine::SceneObject* placePickup(engine::World& world, const engine::TemplateRef& original, engine::vec3 at,
                                 float height);

}  // namespace vont
