/*
 * Builds the primitive shapes and works out winding, flat normals and bounds for meshes. Round
 * shapes come from turning a profile around the Y axis and adding flat discs; box and plane are
 * laid out directly. The builders append vertices with correct normals but need not care about
 * corner order, because makePrimitive finishes by orienting each triangle to its normals and
 * computing the bounds.
 */
#include "engine/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/data/codec.hpp"

namespace engine {

ENGINE_ENUM(Primitive, {{"none", Primitive::none},
                        {"box", Primitive::box},
                        {"sphere", Primitive::sphere},
                        {"capsule", Primitive::capsule},
                        {"cylinder", Primitive::cylinder},
                        {"plane", Primitive::plane},
                        {"cone", Primitive::cone}});

void MeshData::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = vec3(0);
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the box to the origin.
  boundsMin = boundsMax = vertices.front().position;
  for (auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

void MeshData::orientToNormals() {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
    // A face vector pointing against the summed corner normals means the order is reversed. For
    // corners (0,0,0), (1,0,0), (0,0,1) with normals up, the cross product is (0,-1,0) and the dot
    // product -3, so the last two swap. Zero-area triangles give 0 and stay as they are.
    vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[i + 1], indices[i + 2]);
  }
}

// Gives every triangle three vertices of its own, since a shared vertex cannot hold a different
// normal for each face. A cube of 8 vertices and 36 indices ends up with 36 vertices.
void MeshData::computeFlatNormals() {
  std::vector<Vertex> flat;
  std::vector<uint32_t> order;
  flat.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    float len = glm::length(n);
    // A triangle without area has no direction, so it gets an up normal instead of a division by
    // zero.
    n = len > 0 ? n / len : vec3(0, 1, 0);
    a.normal = b.normal = c.normal = n;
    for (auto* v : {&a, &b, &c}) {
      order.push_back(static_cast<uint32_t>(flat.size()));
      flat.push_back(*v);
    }
  }
  vertices = std::move(flat);
  indices = std::move(order);
}

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
  float radius, y;
  vec2 normal;  // (outwards, up)
  float v;
};

// Rings of a surface turned around the Y axis, one per profile point.
void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  // Each ring repeats its first position at the end, so that u can reach 1 at the seam instead of
  // running back to 0.
  for (auto& p : profile)
    for (int j = 0; j <= segments; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float s = std::sin(a), c = std::cos(a);
      m.vertices.push_back({{p.radius * s, p.y, p.radius * c},
                            glm::normalize(vec3(p.normal.x * s, p.normal.y, p.normal.x * c)),
                            {static_cast<float>(j) / static_cast<float>(segments), p.v}});
    }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // Corners a and b lie on one ring, c and d on the next. With 4 segments a row is 5 long, so
      // ring 1, column 2 from base 0 gives 7, 8, 12, 13.
      uint32_t a = base + i * row + j, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

// Uses its own rim vertices, so the edge to the wall stays sharp. The corner order emitted faces
// up; for ny = -1 orientToNormals turns it over.
void disc(MeshData& m, float radius, float y, float ny, int segments) {
  const auto center = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int j = 0; j <= segments; ++j) {
    float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                          {0, ny, 0},
                          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
    m.indices.insert(m.indices.end(), {center, center + 1 + j, center + 2 + j});
}

// Adds steps + 1 points along an arc of radius 0.5, with angles measured from the equator. `steps`
// must be at least 1 because it divides.
void hemisphere(std::vector<ProfilePoint>& out, float centerY, float from, float to, int steps, float v0, float v1) {
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float phi = from + (to - from) * t;
    out.push_back({0.5f * std::cos(phi), centerY + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)},
                   v0 + (v1 - v0) * t});
  }
}

MeshData box() {
  MeshData m;
  const vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const vec3& n : normals) {
    // The cross product with up vanishes for the top and bottom faces, so those take the X axis
    // instead.
    vec3 u = std::abs(n.y) > 0.5f ? vec3(1, 0, 0) : glm::normalize(glm::cross(vec3(0, 1, 0), n));
    vec3 v = glm::cross(n, u);
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (int k = 0; k < 4; ++k) {
      float su = (k == 1 || k == 2) ? 0.5f : -0.5f, sv = (k >= 2) ? 0.5f : -0.5f;
      m.vertices.push_back({n * 0.5f + u * su + v * sv, n, {su + 0.5f, 0.5f - sv}});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData plane() {
  MeshData m;
  const int n = 10;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float fx = static_cast<float>(x) / n, fz = static_cast<float>(z) / n;
      m.vertices.push_back({{(fx - 0.5f) * 10, 0, (fz - 0.5f) * 10}, {0, 1, 0}, {fx, 1 - fz}});
    }
  for (uint32_t z = 0; z < n; ++z)
    for (uint32_t x = 0; x < n; ++x) {
      // Rows hold 11 vertices: cell z = 1, x = 2 has corners 13, 14, 24 and 25.
      uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}
}  // namespace

MeshData makePrimitive(Primitive kind, int segments) {
  MeshData m;
  segments = std::max(segments, 4);
  const int rings = std::max(segments / 2, 2);  // from pole to pole
  switch (kind) {
    case Primitive::none:
      break;
    case Primitive::box:
      m = box();
      break;
    case Primitive::plane:
      m = plane();
      break;
    case Primitive::sphere: {
      std::vector<ProfilePoint> p;
      hemisphere(p, 0, -kPi / 2, kPi / 2, rings, 1, 0);
      revolve(m, p, segments);
      break;
    }
    case Primitive::capsule: {
      std::vector<ProfilePoint> p;
      // The two half arcs end and start at radius 0.5, one metre apart, so revolve joins them into
      // the straight wall, which takes v from 0.75 to 0.25.
      hemisphere(p, -0.5f, -kPi / 2, 0, std::max(rings / 2, 1), 1, 0.75f);
      hemisphere(p, 0.5f, 0, kPi / 2, std::max(rings / 2, 1), 0.25f, 0);
      revolve(m, p, segments);
      break;
    }
    case Primitive::cylinder:
      revolve(m, {{0.5f, -1, {1, 0}, 1}, {0.5f, 1, {1, 0}, 0}}, segments);
      disc(m, 0.5f, 1, 1, segments);
      disc(m, 0.5f, -1, -1, segments);
      break;
    case Primitive::cone: {
      // The wall runs 0.5 inwards over a height of 1, and (1, 0.5) is perpendicular to (-0.5, 1).
      vec2 n = glm::normalize(vec2(1, 0.5f));
      revolve(m, {{0.5f, 0, n, 1}, {0, 1, n, 0}}, segments);
      disc(m, 0.5f, 0, -1, segments);
      break;
    }
  }
  m.orientToNormals();
  m.computeBounds();
  return m;
}

}  // namespace engine
