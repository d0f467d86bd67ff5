#pragma once
// Triangle meshes in memory, before they reach the GPU, and the built-in
// primitives. Sizes follow the usual conventions: box 1 m on a side, sphere 1 m
// across, capsule and cylinder 2 m tall and 1 m across, cone 1 m tall on a base
// 1 m across (base at y = 0), plane 10 m by 10 m facing up. Every triangle winds
// clockwise seen from the side its normals face.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Vertex {
  vec3 position{0};
  vec3 normal{0, 1, 0};
  vec2 uv{0};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle
  vec3 boundsMin{0}, boundsMax{0};

  void computeBounds();
  // Orders each triangle's corners to wind clockwise around its vertices' normals.
  void orientToNormals();
  // Sets every vertex normal from its triangles' faces (files without normals).
  void computeFlatNormals();
  vec3 center() const { return (boundsMin + boundsMax) * 0.5f; }
  float radius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
};

enum class Primitive { none, box, sphere, capsule, cylinder, plane, cone };

// `segments` around for the round primitives (sphere, capsule, cylinder, cone).
inline constexpr int kPrimitiveSegments = 32;
MeshData makePrimitive(Primitive kind, int segments = kPrimitiveSegments);

}  // namespace engine
