#pragma once
// An object's state as JSON, through the type registry: its own active flag,
// whether it is active in the scene, and every registered field of every
// component, written as scene files write them.

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.hpp"

namespace engine {

nlohmann::json dumpObject(const SceneObject& object);

}  // namespace engine
