#pragma once
// Copies of templates placed for effect: bullets, rockets, explosions.

#include "engine/core/world.hpp"
#include "engine/data/codec.hpp"

namespace combat {

// How long explosions and impact effects stay before they are removed.
inline constexpr float kEffectLifetime = 2;

// A copy of `original` at the pose, or null when the template is unset. With
// `removeAfter` above 0 the copy is removed that many seconds later.
engine::SceneObject* placeCopy(engine::World& world, const engine::TemplateRef& original, engine::vec3 position,
                               engine::quat rotation, float removeAfter = 0);

}  // namespace combat
