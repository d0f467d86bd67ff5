// Ray casts, line casts and overlap-sphere queries.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_ray.hpp"
#include "engine/physics/impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Reads the layer from the scene object at query time, not from the record's stored copy. A layer
// outside 0 to 31 matches no mask; layer 5 passes when bit 5 is set.
bool accepts(const ColliderRec* c, uint32_t mask, bool triggers) {
  if (!c) return false;
  if (c->trigger && !triggers) return false;
  const int layer = c->collider->object().layer;
  return layer >= 0 && layer < 32 && (mask >> layer & 1u);
}

// The hit holds plain pointers to live components, and rigidbody is null for a collider without a
// body.
RaycastHit makeHit(ColliderRec& c, vec3 point, vec3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = c.collider;
  h.rigidbody = c.body ? c.body->rb : nullptr;
  h.object = &c.collider->bodyObject();
  return h;
}

// Collects ray hits from two sources: boxes are solved in needsCollision, other shapes arrive from
// Bullet through addSingleResult. Both end in record, which applies the filter and keeps either
// every hit or the closest.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const Impl& impl, btVector3 from, btVector3 to, uint32_t mask, bool triggers, bool all)
      : impl_(impl), from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A collider's own object can be filtered right away. A body passes whatever the mask, because
    // its colliders may differ in layer; record checks the one actually hit.
    if (o->getUserIndex() == kColliderObject ? !accepts(impl_.colliderOf(o, -1), mask_, triggers_)
                                             : o->getUserIndex() != kBodyObject)
      return false;
    if (!isBox(*o)) return true;
    // Boxes are answered here, exactly (box_ray.hpp), and kept from Bullet's
    // convex cast. The callback itself is not const; only Bullet's hook is.
    btScalar fraction;
    btVector3 normal;
    if (rayEntersBox(*o, from_, to_, fraction, normal))
      const_cast<RayCallback*>(this)->record(impl_.colliderOf(o, -1), o, fraction, normal);
    // Keeps Bullet from testing the box as well, which would report it a second time.
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child index in m_triangleIndex; -1 means no part was
    // named.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = impl_.colliderOf(r.m_collisionObject, child);
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 dir = to_ - from_;
    // Convex shapes the ray starts inside report their far side; skip those.
    if (c && c->shape->isConvex() && normal.dot(dir) > 0) return m_closestHitFraction;
    if (normal.length2() > 0) normal.normalize();
    record(c, r.m_collisionObject, r.m_hitFraction, normal);
    return m_closestHitFraction;
  }

  void record(ColliderRec* c, const btCollisionObject* o, btScalar fraction, const btVector3& normal) {
    if (!accepts(c, mask_, triggers_)) return;
    Found f{c, fraction, normal};
    // When collecting all hits, m_closestHitFraction is left alone, so a near hit does not cut off
    // those behind it. Otherwise each closer hit replaces the last, found holds at most one entry,
    // and on a tie the first stays.
    if (all_) {
      found.push_back(f);
    } else if (fraction < m_closestHitFraction) {
      m_closestHitFraction = fraction;
      m_collisionObject = o;
      found.assign(1, f);
    }
  }

  struct Found {
    ColliderRec* c;
    float fraction;
    btVector3 normal;
  };
  std::vector<Found> found;

 private:
  const Impl& impl_;
  btVector3 from_, to_;
  uint32_t mask_;
  bool triggers_, all_;
};

}  // namespace

// An explicit choice in the query wins; queriesHitTriggers matters only for useGlobal.
static bool hitsTriggers(const PhysicsWorld& pw, QueryTriggers q) {
  return q == QueryTriggers::collide || (q == QueryTriggers::useGlobal && pw.queriesHitTriggers);
}

namespace {
// An unlimited ray stops just outside everything in the world, which keeps
// Bullet's fraction arithmetic precise.
float reach(btDbvtBroadphase& broadphase, vec3 origin) {
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    vec3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
    far = std::max(far, glm::length(corner - origin));
  }
  // The extra unit puts the end point past the farthest corner. With bounds from (-3, 0, 0) to (3,
  // 4, 0) and the origin at zero, that corner is 5 away and the ray is 6 long.
  return far + 1;
}

std::vector<RaycastHit> cast(Impl& impl, vec3 origin, vec3 direction, float maxDistance, uint32_t mask,
                             bool triggers, bool all) {
  std::vector<RaycastHit> out;
  // Must come before reach, so that newly active colliders are in the broadphase when its bounds
  // are read.
  impl.flush();
  // NaN needs its own test because it would pass the comparison with zero. An infinite maxDistance
  // is accepted, as reach cuts it down below.
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return out;
  const float len = glm::length(direction);
  // Direction may have any length, but one near zero cannot be normalized.
  if (len < 1e-12f) return out;
  const vec3 dir = direction / len;
  const float distance = std::min(maxDistance, reach(impl.broadphase, origin));
  const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
  RayCallback cb(impl, from, to, mask, triggers, all);
  impl.world.rayTest(from, to, cb);
  for (auto& f : cb.found) {
    // Fractions run along the shortened ray, so they scale by distance and not by maxDistance:
    // 0.25 of a 40 unit ray is 10.
    const float d = f.fraction * distance;
    out.push_back(makeHit(*f.c, origin + dir * d, toVec(f.normal), d));
  }
  // Hits are recorded in the order objects are visited, which says nothing about their distance.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}
}  // namespace

bool PhysicsWorld::raycast(vec3 origin, vec3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) {
  // Asks for the closest hit only, so there is at most one result. On a miss the caller's hit is
  // left untouched.
  auto hits = cast(*impl_, origin, direction, maxDistance, layerMask, hitsTriggers(*this, triggers), false);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  return cast(*impl_, origin, direction, maxDistance, layerMask, hitsTriggers(*this, triggers), true);
}

bool PhysicsWorld::linecast(vec3 start, vec3 end, RaycastHit* hit, uint32_t layerMask, QueryTriggers triggers) {
  const vec3 d = end - start;
  const float len = glm::length(d);
  // Coinciding end points give no direction, so they count as a miss. A NaN length gets past this
  // test but is rejected in cast.
  if (len <= 0) return false;
  // The unnormalized difference will do, since cast normalizes it; len is what ends the ray at the
  // end point.
  return raycast(start, d, hit, len, layerMask, triggers);
}

namespace {
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const Impl& impl, const btCollisionObject* query, uint32_t mask, bool triggers)
      : impl_(impl), query_(query), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject) return accepts(impl_.colliderOf(o, -1), mask_, triggers_);
    // Bodies are let through here and their colliders checked one by one in addSingleResult, as
    // for rays.
    return o->getUserIndex() == kBodyObject;
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The query sphere may come as either object of the contact, so the other side and its
    // matching child index have to be picked together.
    const bool firstIsQuery = w0->getCollisionObject() == query_;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRec* c = impl_.colliderOf(other, firstIsQuery ? index1 : index0);
    // One collider can yield several contact points, and a body several colliders, so duplicates
    // are dropped per collider.
    if (accepts(c, mask_, triggers_) && std::find(found.begin(), found.end(), c->collider) == found.end())
      found.push_back(c->collider);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const Impl& impl_;
  const btCollisionObject* query_;
  uint32_t mask_;
  bool triggers_;
};
}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // Written so that a NaN, infinite, zero or negative radius gives an empty result.
  if (!finite(center) || !(std::isfinite(radius) && radius > 0)) return {};
  impl_->flush();
  btSphereShape sphere(radius);
  // The query object lives on the stack and is never added to the world; contactTest only needs
  // its shape and transform during the call.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb(*impl_, &query, layerMask, hitsTriggers(*this, triggers));
  impl_->world.contactTest(&query, cb);
  // A member of a local is not moved implicitly on return, so without std::move the vector would
  // be copied.
  return std::move(cb.found);
}

}  // namespace engine
