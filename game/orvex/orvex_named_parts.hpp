#pragma once
// Reaching a behaviour of this game by its registered name: the manager turns
// the plane's throttle to zero and the plane's chase camera on and off without
// depending on those classes' headers.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace orvex {

// The first behaviour on `o` registered under `typeName`, or null.
engine::Behaviour* behaviourNamed(const engine::SceneObject* o, std::string_view typeName);
// Calls a registered method of `b` (with `argument` when given); false when `b`
// is null or has no such method.
bool callNamed(engine::Behaviour* b, std::string_view method, const nlohmann::json* argument = nullptr);

}  // namespace orvex
