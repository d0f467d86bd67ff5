#pragma once
// Calls a registered method of a behaviour on a scene object by the type's and
// the method's registered names: how one game's behaviour reaches another's
// without including it. Nothing happens (and false comes back) when the object,
// the component or the method is missing.

#include <string_view>

#include "engine/core/scene_object.hpp"

namespace common {

bool callByName(engine::SceneObject* on, std::string_view type, std::string_view method);

}  // namespace common
