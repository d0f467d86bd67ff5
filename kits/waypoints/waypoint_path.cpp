/*
 * Serves waypoints from one of two sources, the `points` list or the object's children, with
 * count() and point() hiding the choice so that nearest() and length() work the same on both.
 */
#include "kits/waypoints/waypoint_path.hpp"

#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace kits {

size_t WaypointPath::count() const { return points.empty() ? object().childCount() : points.size(); }

engine::vec3 WaypointPath::point(size_t i) const {
  const size_t n = count();
  // Must come before the modulo, which would divide by zero on an empty path.
  if (n == 0) return object().position();
  // With 4 points, index 5 gives point 1.
  i %= n;
  if (!points.empty()) return object().transformPoint(points[i]);
  return object().child(i)->position();
}

size_t WaypointPath::nearest(engine::vec3 world) const {
  size_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < count(); ++i) {
    const engine::vec3 d = point(i) - world;
    // Squared distance orders the points just as well without a root. On a tie the lower index
    // wins, and an empty path gives 0.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) bestDistance = distance, best = i;
  }
  return best;
}

float WaypointPath::length() const {
  const size_t n = count();
  float total = 0;
  for (size_t i = 0; i + 1 < n; ++i) total += glm::distance(point(i), point(i + 1));
  // With two points the closing leg would be the same segment again, so it counts only from three.
  if (loop && n > 2) total += glm::distance(point(n - 1), point(0));
  return total;
}

ENGINE_REGISTER(WaypointPath, engine::Behaviour, "WaypointPath") {
  type.field("points", &WaypointPath::points).field("loop", &WaypointPath::loop).field("gizmoColor", &WaypointPath::gizmoColor);
}

}  // namespace kits
