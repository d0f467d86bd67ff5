#pragma once
// Triangle geometry for mesh colliders and navigation building: vertices in
// the owning object's local space and three indices per triangle.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct TriangleMesh {
  std::vector<vec3> vertices;
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
  // Indices in range, a whole number of triangles, finite vertices.
  bool valid() const;
};

using SharedMesh = std::shared_ptr<const TriangleMesh>;

}  // namespace engine
