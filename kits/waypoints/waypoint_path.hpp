#pragma once
// An ordered path of waypoints: `points` (local to the object) or, when that
// is empty, the positions of the object's children in order. Drawn as a line
// gizmo in the renderer's debug view.

#include <cstddef>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace kits {

class WaypointPath : public engine::Behaviour {
 public:
  std::vector<engine::vec3> points;
  bool loop = true;  // the last point leads back to the first
  engine::Color gizmoColor{1, 0.8f, 0.1f, 1};

  engine::vec3 point(size_t i) const;  // world; i wraps round the count
  size_t count() const;
  // The index of the point nearest to `world`.
  size_t nearest(engine::vec3 world) const;
  float length() const;
};

}  // namespace kits
