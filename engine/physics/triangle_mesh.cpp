/*
 * Checks that triangle data can be indexed and used, rejecting an empty index list and stopping at
 * the first fault.
 */
#include "engine/physics/triangle_mesh.hpp"

#include <cmath>

namespace engine {

bool TriangleMesh::valid() const {
  if (indices.empty() || indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return false;
  for (const vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  return true;
}

}  // namespace engine
