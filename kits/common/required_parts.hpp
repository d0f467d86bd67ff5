#pragma once
// The bad-input rule every kit follows: a kit whose object lacks a part it
// needs reports it once, naming the object, and stays inert.

#include <string_view>

#include "engine/core/scene_object.hpp"

namespace kits {

// Logs "KIT on 'PATH': WHAT" as an error.
void reportMissingPart(std::string_view kit, const engine::SceneObject& object, std::string_view what);

}  // namespace kits
