#pragma once
// What a finished sub-objective (a target, a ship, a car) does to its place in
// the level: it stops being solid and leaves its objective's children, which
// the manager's recount a second later looks at.

#include "engine/core/scene_object.hpp"

namespace orvex {

// Disables the object's box collider and detaches it from its parent.
void leaveObjective(engine::SceneObject& subObjective);

}  // namespace orvex
