// Bullet shapes for colliders, with the object's scale baked in.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/impl.hpp"

namespace engine::physics_detail {

// Bullet has no use for NaN or infinity, so poses, centres and velocities pass through these two
// tests before they are accepted.
bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

namespace {
// NaN and infinity fail along with zero and negative sizes.
bool positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

// Stops at the first failed check. `why` may be null when only the answer matters, as in the sync
// code. `buildShape` does not check its input, so this must hold before it is called.
bool shapeIsValid(const Collider& c, std::string* why) {
  auto fail = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!finite(c.center)) return fail("its centre is not a finite point");
  switch (c.kind()) {
    case ColliderKind::box: {
      vec3 s = static_cast<const BoxCollider&>(c).size;
      if (!positive(s.x) || !positive(s.y) || !positive(s.z)) return fail("its size must be above 0 on every axis");
      return true;
    }
    case ColliderKind::sphere:
      if (!positive(static_cast<const SphereCollider&>(c).radius)) return fail("its radius must be above 0");
      return true;
    case ColliderKind::capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      if (!positive(k.radius) || !positive(k.height)) return fail("its radius and height must be above 0");
      if (k.direction < 0 || k.direction > 2) return fail("its direction must be 0 (x), 1 (y) or 2 (z)");
      return true;
    }
    case ColliderKind::mesh: {
      SharedMesh m = static_cast<const MeshCollider&>(c).mesh();
      if (!m) return fail("it has no mesh");
      if (!m->valid()) return fail("its mesh has indices out of range, a partial triangle or a non-finite vertex");
      return true;
    }
  }
  return fail("unknown kind");
}

// Gathers what a collider's shape depends on; the sync code compares this with the key stored at
// the last build to notice changed fields. Fields that do not apply to the kind keep their
// defaults.
ShapeKey shapeKeyOf(const Collider& c, bool onBody) {
  ShapeKey k;
  k.kind = c.kind();
  k.center = c.center;
  // A mirrored object gets the same shape as an unmirrored one: scale -2 counts as 2.
  k.scale = glm::abs(c.object().lossyScale());
  // Part of the key because a mesh is built differently on a body than off one.
  k.convex = onBody;
  switch (c.kind()) {
    case ColliderKind::box: k.size = static_cast<const BoxCollider&>(c).size; break;
    case ColliderKind::sphere: k.radius = static_cast<const SphereCollider&>(c).radius; break;
    case ColliderKind::capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      k.radius = cap.radius;
      k.height = cap.height;
      k.direction = cap.direction;
      break;
    }
    // A mesh is identified by its address. The record shares ownership of it, so the address
    // cannot pass to another mesh while the stored key refers to it.
    case ColliderKind::mesh: k.mesh = static_cast<const MeshCollider&>(c).mesh().get(); break;
  }
  return k;
}

void buildShape(ColliderRec& rec, bool onBody) {
  const Collider& c = *rec.collider;
  rec.key = shapeKeyOf(c, onBody);
  const vec3 s = rec.key.scale;
  // Released from user to used: the triangle shape points at the array, which points into the
  // vertices and the mesh's indices.
  rec.shape.reset();
  rec.meshArray.reset();
  rec.meshVertices.clear();
  rec.mesh.reset();
  switch (c.kind()) {
    case ColliderKind::box:
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      rec.shape = std::make_unique<btBoxShape>(toBt(rec.key.size * s * 0.5f));
      break;
    case ColliderKind::sphere:
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      rec.shape = std::make_unique<btSphereShape>(rec.key.radius * std::max({s.x, s.y, s.z}));
      break;
    case ColliderKind::capsule: {
      const int axis = rec.key.direction;
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = rec.key.radius * across;
      // Bullet's capsule height excludes the round ends. Direction 1, radius 0.5, height 2 and
      // scale (1, 3, 2) give radius 1 and cylinder 6 - 2 = 4. A height below the diameter leaves a
      // sphere.
      const float cylinder = std::max(0.0f, rec.key.height * along - 2 * radius);
      if (axis == 0)
        rec.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 2)
        rec.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      else
        rec.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
    }
    case ColliderKind::mesh: {
      rec.mesh = static_cast<const MeshCollider&>(c).mesh();
      const TriangleMesh& m = *rec.mesh;
      rec.meshVertices.reserve(m.vertices.size());
      for (const vec3& v : m.vertices) rec.meshVertices.push_back(toBt(v * s));
      // Bullet's triangle mesh shape is for objects that do not move dynamically, so a mesh on a
      // body becomes its convex hull and hollows are filled.
      if (onBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounding box, which is then computed once after the last point.
        for (auto& v : rec.meshVertices) hull->addPoint(v, false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        rec.shape = std::move(hull);
      } else {
        // Bullet keeps these pointers and copies nothing, so `rec.mesh` and `rec.meshVertices`
        // must stay alive and unresized as long as the shape. The stride is that of `btVector3`,
        // which carries a fourth, padding float.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(m.triangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(rec.meshVertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(rec.meshVertices.data());
        part.m_vertexStride = sizeof(btVector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        rec.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        rec.meshArray->addIndexedMesh(part, PHY_INTEGER);
        rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
      }
      break;
    }
  }
  // Leads from a Bullet shape back to its record, so the record must not move in memory while the
  // shape exists.
  rec.shape->setUserPointer(&rec);
}

btTransform objectPose(const SceneObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }

btTransform colliderPose(const Collider& c) {
  const SceneObject& o = c.object();
  btTransform t = objectPose(o);
  // The offset uses the signed scale, unlike the shape, so mirroring moves the centre to the other
  // side. Applying `t` then rotates and translates it.
  if (c.center != vec3(0)) t.setOrigin(t(toBt(c.center * o.lossyScale())));
  return t;
}

}  // namespace engine::physics_detail
