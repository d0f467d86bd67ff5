/*
 * Runs the fixed physics step and keeps the settings shared by the whole world: gravity, step
 * length and the layer matrix. Components are queued when added and enter Bullet through flush,
 * which the step, syncTransforms and staticTriangles call before they touch simulation data. The
 * layer matrix belongs to PhysicsWorld, while the broadphase filter reads it by reference.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/physics/impl.hpp"

namespace engine {

using namespace physics_detail;

// Decides whether two broadphase proxies may form a pair, reducing each to its body, layer,
// trigger flag and whether it can be pushed.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  struct Side {
    const BodyRec* body = nullptr;
    bool trigger = false, dynamic = false;
    int layer = 0;
  };
  auto side = [](const btBroadphaseProxy* p) {
    Side s;
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == kBodyObject) {
      s.body = static_cast<const BodyRec*>(o->getUserPointer());
      s.dynamic = !s.body->kinematic;
      s.layer = s.body->layer;
    } else if (o->getUserIndex() == kColliderObject) {
      auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
      s.body = c->body;
      s.trigger = c->trigger;
      s.layer = c->layer;
    } else {
      // An object of neither kind gets layer -1, which the range test below turns into no
      // collision.
      s.layer = -1;
    }
    return s;
  };
  const Side a = side(p0), b = side(p1);
  if (a.layer < 0 || b.layer < 0 || a.layer > 31 || b.layer > 31) return false;
  if (a.body && a.body == b.body) return false;
  // One lookup is enough because setLayerCollision writes both directions. With layers 3 and 5
  // this reads bit 5 of row 3.
  if (!(matrix_[a.layer] >> b.layer & 1u)) return false;
  // A trigger needs a body on at least one side, and a kinematic one counts. Two solids need at
  // least one non-kinematic body, so static and kinematic solids never pair with each other.
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  layerMatrix_.fill(kAllLayers);
  impl_ = std::make_unique<Impl>(layerMatrix_);
  impl_->world.setGravity(btVector3(0, -9.81f, 0));
  impl_->dt = world.time.fixedDeltaTime;
}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

vec3 PhysicsWorld::gravity() const { return toVec(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(vec3 g) {
  impl_->world.setGravity(toBt(g));
  // Bullet's world-level setter passes over sleeping bodies, so each body that uses gravity is
  // given the new value and woken. Otherwise a resting body would stay asleep under the old pull.
  for (auto& b : impl_->bodies)
    if (b->rb->useGravity) {
      b->body->setGravity(toBt(g));
      b->body->activate();
    }
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (collide)
      layerMatrix_[x] |= 1u << y;
    else
      layerMatrix_[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing pairs are filtered again on the next step.
  auto* cache = impl_->broadphase.getOverlappingPairCache();
  for (auto& c : impl_->colliders)
    if (c->object) cache->cleanProxyFromPairs(c->object->getBroadphaseHandle(), &impl_->dispatcher);
  for (auto& r : impl_->bodies)
    if (r->inWorld) cache->cleanProxyFromPairs(r->body->getBroadphaseHandle(), &impl_->dispatcher);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return layerMatrix_[a] >> b & 1u;
}

void PhysicsWorld::syncTransforms() {
  impl_->flush();
  impl_->syncIn();
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void PhysicsWorld::physicsStep(World&, float dt) {
  Impl& impl = *impl_;
  if (dt != impl.dt) {
    impl.dt = dt;
    // Resets the last-pushed drag to its unset value, so damping is pushed again for the new step
    // length.
    for (auto& b : impl.bodies) b->drag = -1;  // damping depends on the step
  }
  impl.flush();
  impl.syncIn();
  impl.stepVehiclesBefore();
  // Zero substeps makes Bullet advance once by exactly dt, without accumulating or interpolating
  // time.
  impl.world.stepSimulation(dt, 0, dt);
  impl.syncOut();
  impl.stepVehiclesAfter();
  impl.collectAndDeliver();
}

void PhysicsWorld::addCollider(Collider& c) {
  c.physics_ = this;
  c.pending_ = true;
  impl_->pendingColliders.emplace_back(c);
}
void PhysicsWorld::removeCollider(Collider& c) {
  // The queued reference is not erased here; clearing pending_ marks the component as no longer
  // waiting.
  c.pending_ = false;
  impl_->removeCollider(c);
}
void PhysicsWorld::addBody(Rigidbody& rb) {
  rb.physics_ = this;
  rb.pending_ = true;
  impl_->pendingBodies.emplace_back(rb);
}
void PhysicsWorld::removeBody(Rigidbody& rb) {
  rb.pending_ = false;
  impl_->removeBody(rb);
}
void PhysicsWorld::addJoint(ConfigurableJoint& j) {
  j.physics_ = this;
  j.pending_ = true;
  impl_->pendingJoints.emplace_back(j);
}
void PhysicsWorld::removeJoint(ConfigurableJoint& j) {
  j.pending_ = false;
  impl_->removeJoint(j);
}
void PhysicsWorld::flush() { impl_->flush(); }

void PhysicsWorld::staticTriangles(std::vector<vec3>& vertices, std::vector<int>& indices, uint32_t layerMask) {
  impl_->flush();
  for (auto& rec : impl_->colliders) {
    if (rec->body || rec->trigger || !rec->object) continue;
    Collider& c = *rec->collider;
    const int layer = c.object().layer;
    if (layer < 0 || layer > 31 || !(layerMask >> layer & 1u)) continue;
    const btTransform t = rec->object->getWorldTransform();
    // Results are appended, so indices are offset by the vertices already present: with 24 in the
    // list, local index 2 becomes 26.
    const int base = static_cast<int>(vertices.size());
    if (c.kind() == ColliderKind::mesh) {
      for (auto& v : rec->meshVertices) vertices.push_back(toVec(t(v)));
      for (uint32_t i : rec->mesh->indices) indices.push_back(base + static_cast<int>(i));
      continue;
    }
    btVector3 lo, hi;
    // The bounds are taken in the shape's own space and the corners are then transformed, so a
    // rotated collider gives a rotated box, not a larger axis-aligned one.
    rec->shape->getAabb(btTransform::getIdentity(), lo, hi);
    for (int i = 0; i < 8; ++i)
      vertices.push_back(toVec(t(btVector3(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z()))));
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; two triangles per face.
    static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (auto& f : faces) {
      // Splits each quad along its first diagonal: {0, 2, 3, 1} gives 0, 2, 3 and 0, 3, 1. The
      // corner order makes both triangles counter-clockwise seen from outside.
      for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + k);
    }
  }
}

}  // namespace engine
