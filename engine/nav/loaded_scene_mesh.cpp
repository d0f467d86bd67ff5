/*
 * Builds a navigation mesh from scene trees that are not in a world yet. A loader hook, registered
 * during static initialisation, runs prebuildNavMesh on a loaded scene: it finds an enabled
 * surface, collects collider triangles under that surface's layer mask and leaves the mesh, with
 * the settings used, in the surface. Both searches go through walkActive, which skips inactive
 * subtrees and passes down whether a rigid body sits on the object or above it.
 */
#include "engine/nav/loaded_scene_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/scene_file.hpp"
#include "engine/data/scene_loader_hooks.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/recast_build.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {

// Also turns away NaN and infinity, so one bad size cannot spread into the vertices.
bool positive(float v) { return std::isfinite(v) && v > 0; }
bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Half the extent of a box, sphere or capsule collider along each local axis,
// scale included; false for a shape physics leaves out of the world.
bool halfExtents(const Collider& c, vec3 scale, vec3& half) {
  switch (c.kind()) {
    case ColliderKind::box: {
      const vec3 size = static_cast<const BoxCollider&>(c).size;
      if (!positive(size.x) || !positive(size.y) || !positive(size.z)) return false;
      half = size * scale * 0.5f;
      return true;
    }
    case ColliderKind::sphere: {
      const float r = static_cast<const SphereCollider&>(c).radius;
      if (!positive(r)) return false;
      // The largest scale counts on each axis: radius 0.5 under scale (1, 2, 3) gives 1.5 all
      // round.
      half = vec3(r * std::max({scale.x, scale.y, scale.z}));
      return true;
    }
    case ColliderKind::capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      if (!positive(k.radius) || !positive(k.height) || k.direction < 0 || k.direction > 2) return false;
      const int axis = k.direction;
      // The modulo picks the two axes across the capsule: for direction 1 they are 2 and 0.
      const float radius = k.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      half = vec3(radius);
      // The half height never drops below the radius: unscaled, radius 0.5 and height 0.6 give
      // 0.5, not 0.3.
      half[axis] = std::max(radius, k.height * scale[axis] * 0.5f);
      return true;
    }
    case ColliderKind::mesh: return false;
  }
  return false;
}

void addCollider(const Collider& c, std::vector<vec3>& vertices, std::vector<int>& indices) {
  const SceneObject& o = c.object();
  if (!finite(c.center)) return;
  const vec3 scale = glm::abs(o.lossyScale());
  const quat rotation = o.rotation();
  // The centre offset keeps the sign of the scale, so mirroring moves it to the other side, while
  // the extents use the absolute scale.
  const vec3 origin = o.position() + rotation * (c.center * o.lossyScale());
  // Taken before any vertex is added, because the new indices count from the vertices already in
  // the list.
  const int base = static_cast<int>(vertices.size());
  if (c.kind() == ColliderKind::mesh) {
    SharedMesh mesh = static_cast<const MeshCollider&>(c).mesh();
    if (!mesh || !mesh->valid()) return;
    for (const vec3& v : mesh->vertices) vertices.push_back(origin + rotation * (v * scale));
    for (uint32_t i : mesh->indices) indices.push_back(base + static_cast<int>(i));
    return;
  }
  vec3 half;
  if (!halfExtents(c, scale, half)) return;
  for (int i = 0; i < 8; ++i)
    vertices.push_back(origin + rotation * vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; two triangles per face.
  static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  // Each quad becomes two triangles wound so that their normals point outwards: the top face 2, 6,
  // 7, 3 gives 2, 6, 7 and 2, 7, 3.
  for (auto& f : faces)
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + k);
}

bool hasBody(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->enabled()) return true;
  return false;
}

// Visits the active objects of a tree, with whether a rigid body moves them.
template <class Visit>
void walkActive(const SceneObject& o, bool onBody, Visit& visit) {
  if (!o.activeSelf()) return;
  // The flag is a by-value parameter, so a body marks its own subtree and not its siblings.
  onBody = onBody || hasBody(o);
  visit(o, onBody);
  for (auto& child : o.children()) walkActive(*child, onBody, visit);
}

}  // namespace

void staticTrianglesOf(const std::vector<std::unique_ptr<SceneObject>>& roots, uint32_t layerMask,
                       std::vector<vec3>& vertices, std::vector<int>& indices) {
  auto visit = [&](const SceneObject& o, bool onBody) {
    // The range test comes first because shifting a 32-bit mask by a negative count or by more
    // than 31 is undefined. A mask of 8 lets through layer 3 alone.
    if (onBody || o.layer < 0 || o.layer > 31 || !(layerMask >> o.layer & 1u)) return;
    for (auto& c : o.components())
      if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->enabled() && !collider->isTrigger)
        addCollider(*collider, vertices, indices);
  };
  for (auto& root : roots) walkActive(*root, false, visit);
}

void prebuildNavMesh(const std::vector<std::unique_ptr<SceneObject>>& roots) {
  NavMeshSurface* surface = nullptr;
  auto find = [&](const SceneObject& o, bool) {
    // Each match overwrites the one before, so the last in walk order wins.
    for (auto& c : o.components())
      if (auto* s = dynamic_cast<NavMeshSurface*>(c.get()); s && s->enabled()) surface = s;
  };
  for (auto& root : roots) walkActive(*root, false, find);
  if (!surface) return;
  const NavBuildSettings settings = surface->settings();
  std::vector<vec3> vertices;
  std::vector<int> indices;
  staticTrianglesOf(roots, settings.layerMask, vertices, indices);
  surface->prebuilt_.settings = settings;
  surface->prebuilt_.mesh = nav_detail::buildMesh(vertices, indices, settings);
  // Set even when the build gave no mesh, so that activation takes over that result instead of
  // building again.
  surface->prebuilt_.built = true;
}

namespace {
[[maybe_unused]] const bool kRegistered = (addSceneLoaderHook([](LoadedScene& scene) { prebuildNavMesh(scene.roots); }), true);
}  // namespace

}  // namespace engine
