#pragma once
// A flying object's attitude against the horizon, in degrees.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"

namespace kits {

// Bank: positive with the right wing down.
inline float bankDegrees(const engine::SceneObject& o) {
  return -glm::degrees(std::asin(std::clamp(glm::dot(o.right(), engine::kUp), -1.0f, 1.0f)));
}

// The nose above the horizon (negative: below).
inline float noseDegrees(const engine::SceneObject& o) {
  return glm::degrees(std::asin(std::clamp(o.forward().y, -1.0f, 1.0f)));
}

}  // namespace kits
