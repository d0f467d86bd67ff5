#pragma once
// Frame-rate independent easing for the follow cameras.

#include <cmath>

namespace kits {

// The fraction of the remaining way to cover this frame at `rate` (per second).
inline float easeFactor(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace kits
