// Adding and removing colliders, bodies and joints, and keeping each
// collider attached to the nearest active rigid body above it.

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/impl.hpp"

namespace engine::physics_detail {

namespace {
// Removes in constant time by swapping the last record into the gap, so list order is not kept.
// Erasing slot 1 of 5 moves record 4 to slot 1 and updates its slot field. Only the unique_ptrs
// move, so raw pointers to other records stay valid, while rec is destroyed on return.
template <class T>
void eraseSlot(std::vector<std::unique_ptr<T>>& list, T& rec) {
  const size_t slot = rec.slot;
  if (slot + 1 != list.size()) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}
}  // namespace

// The filter is installed while the world is still empty, so every pair passes through it. With
// forced bounds updates off, code that moves a static object must refresh its bounds itself.
Impl::Impl(const std::array<uint32_t, 32>& matrix) : filter(matrix) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static objects' bounds are refreshed only when they move.
  world.setForceUpdateAllAabbs(false);
}

// The world holds raw pointers, so everything is taken out before the records free it. Vehicles
// and joints go first because they refer to bodies. Solid colliders under a body have no object of
// their own and leave with that body.
Impl::~Impl() {
  removeVehicles();
  for (auto& j : joints) release(*j);
  for (auto& c : colliders)
    if (c->object) world.removeCollisionObject(c->object.get());
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
}

// Registers what was queued since the last call. Joints come last because connect needs the
// records of the bodies it links.
void Impl::flush() {
  if (pendingBodies.empty() && pendingColliders.empty() && pendingJoints.empty()) return;
  // Bodies first, so their colliders join them directly.
  auto bodiesNow = std::move(pendingBodies);
  // The queue is moved out before the loop, so anything queued meanwhile lands in a fresh list and
  // does not disturb the iteration. The same is done for colliders and joints.
  pendingBodies.clear();
  for (auto& rb : bodiesNow)
    if (rb && rb->pending_) {
      // An empty reference or a cleared flag means the entry no longer needs adding. Clearing the
      // flag first also makes a component that was queued twice register once.
      rb->pending_ = false;
      addBody(*rb);
    }
  auto collidersNow = std::move(pendingColliders);
  pendingColliders.clear();
  for (auto& c : collidersNow)
    if (c && c->pending_) {
      c->pending_ = false;
      addCollider(*c);
    }
  auto jointsNow = std::move(pendingJoints);
  pendingJoints.clear();
  for (auto& j : jointsNow)
    if (j && j->pending_) {
      j->pending_ = false;
      addJoint(*j);
    }
}

// Walks from the collider's own object up to the root. A Rigidbody without a record is passed
// over, so the colliders of an inactive body go to the next registered one above, or to none.
BodyRec* Impl::nearestBody(const Collider& c) const {
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->rec_) return rb->rec_;
  return nullptr;
}

// A collider with an invalid shape gets no record: rec_ stays null and removeCollider later
// returns at once.
void Impl::addCollider(Collider& c) {
  std::string why;
  if (!shapeIsValid(c, &why)) {
    log::error("collider on '" + c.object().path() + "' left out of the physics: " + why);
    return;
  }
  auto owned = std::make_unique<ColliderRec>();
  ColliderRec& r = *owned;
  r.collider = &c;
  // Bodies draw from the same counter, so an id names one collider or one body, and solidPairs can
  // hold either kind.
  r.id = nextId++;
  r.slot = colliders.size();
  colliders.push_back(std::move(owned));
  c.rec_ = &r;
  attach(r, nearestBody(c));
}

// detach comes first because it clears r.body, and erasePairsOf removes solid pairs by collider id
// only when there is no body. The record is freed last.
void Impl::removeCollider(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  detach(*r);
  erasePairsOf(*r);
  c.rec_ = nullptr;
  eraseSlot(colliders, *r);
}

// Expects a record that is in no body list and has no object. A solid under a body becomes part of
// the body's shape; anything else gets its own collision object, static without a body, kinematic
// for a trigger that a body carries.
void Impl::attach(ColliderRec& r, BodyRec* b) {
  Collider& c = *r.collider;
  r.body = b;
  r.trigger = c.isTrigger;
  r.layer = c.object().layer;
  buildShape(r, b != nullptr);
  r.pose = c.object().poseVersion();
  if (b && !r.trigger) {
    b->solids.push_back(&r);
    rebuildBody(*b);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(r.shape.get());
  obj->setWorldTransform(colliderPose(c));
  int flags = r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (b) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet refreshes bounds only for active objects here, since forced updates are off. A
    // trigger that dozed off would leave its bounds behind as its body moves.
    obj->setActivationState(DISABLE_DEACTIVATION);
    b->triggers.push_back(&r);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  obj->setCollisionFlags(flags);
  obj->setFriction(c.friction);
  obj->setRestitution(c.bounciness);
  obj->setUserPointer(&r);
  obj->setUserIndex(kColliderObject);
  // Flags, shape and user pointer are set beforehand, because adding the object can already form
  // pairs that the filter has to judge.
  world.addCollisionObject(obj.get());
  r.object = std::move(obj);
}

// Takes the collider out of the world or out of its body but keeps the record and its shape, ready
// for another attach.
void Impl::detach(ColliderRec& r) {
  if (r.object) {
    world.removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (BodyRec* b = r.body) {
    r.body = nullptr;
    auto drop = [&](std::vector<ColliderRec*>& v) { v.erase(std::remove(v.begin(), v.end(), &r), v.end()); };
    // Only solids shape the body, so losing a trigger needs no rebuild. The rebuild also stops the
    // body from using r.shape, which the caller may replace or free next.
    if (std::find(b->solids.begin(), b->solids.end(), &r) != b->solids.end()) {
      drop(b->solids);
      rebuildBody(*b);
    }
    drop(b->triggers);
  }
}

// Gives the body a shape made from its current solids. The body leaves the world first, since
// shape and inertia must not change under it, and applySettings puts it back.
void Impl::rebuildBody(BodyRec& b) {
  if (b.inWorld) {
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  SceneObject& o = b.rb->object();
  btCollisionShape* shape = &b.empty;
  std::unique_ptr<btCompoundShape> compound;
  // A lone collider on the body's own object with no offset can serve as the body's shape
  // directly, sparing the compound.
  if (b.solids.size() == 1 && &b.solids[0]->collider->object() == &o && b.solids[0]->collider->center == vec3(0)) {
    b.solids[0]->localToBody.setIdentity();
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    const btTransform inverse = objectPose(o).inverse();
    for (ColliderRec* s : b.solids) {
      // The collider's pose seen from the body: with no rotation, a body at x = 10 and a collider
      // at x = 12 give a local x of 2.
      s->localToBody = inverse * colliderPose(*s->collider);
      compound->addChildShape(s->localToBody, s->shape.get());
    }
    shape = compound.get();
  }
  // The body must point at the new shape before the assignment below frees the old compound.
  b.body->setCollisionShape(shape);
  b.compound = std::move(compound);
  // Bullet keeps one friction and restitution per body, so the first solid in the list decides for
  // all of them.
  if (!b.solids.empty()) {
    b.body->setFriction(b.solids[0]->collider->friction);
    b.body->setRestitution(b.solids[0]->collider->bounciness);
  }
  b.mass = -1;  // inertia follows the new shape
  applySettings(b);
}

// Starts with the empty shape and a placeholder mass of 1. rebuildBody then sets the real shape
// and, through applySettings, the mass, and adds the body to the world.
void Impl::addBody(Rigidbody& rb) {
  auto owned = std::make_unique<BodyRec>();
  BodyRec& b = *owned;
  b.rb = &rb;
  b.id = nextId++;
  b.slot = bodies.size();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b.empty);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyObject);
  const btTransform pose = objectPose(rb.object());
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.lastGood = pose;
  b.pose = rb.object().poseVersion();
  bodies.push_back(std::move(owned));
  // Must be set before the search below, as nearestBody sees only bodies with a record.
  rb.rec_ = &b;
  // Colliders already in the world that now have this body nearest move onto it.
  std::vector<ColliderRec*> adopt;
  // The candidates are gathered before any is moved. A collider with another registered body
  // nearer to it stays where it is.
  for (Collider* c : rb.object().getAllInChildren<Collider>())
    if (c->rec_ && c->rec_->body != &b && nearestBody(*c) == &b) adopt.push_back(c->rec_);
  for (ColliderRec* r : adopt) {
    detach(*r);
    r->body = &b;
    r->trigger = r->collider->isTrigger;
    r->layer = r->collider->object().layer;
    buildShape(*r, true);
    r->pose = r->collider->object().poseVersion();
    if (r->trigger)
      attach(*r, &b);
    else
      b.solids.push_back(r);
  }
  rebuildBody(b);
  // Velocities set before registration were kept in the component. The angular one is in degrees,
  // so 180 becomes about 3.14 rad/s.
  b.body->setLinearVelocity(toBt(rb.velocity_));
  b.body->setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)));
  // Joints that were waiting for this body can connect now; connect returns early for those still
  // lacking one.
  for (auto& j : joints)
    if (!j->constraint) connect(*j);
}

// Joints are released first because their constraints refer to the Bullet body. Their records
// stay, so they connect again when the body returns, and the cleared velocities make it return at
// rest.
void Impl::removeBody(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  for (auto& j : joints)
    if (j->a == b || j->b == b) release(*j);
  rb.velocity_ = vec3(0);
  rb.angularVelocity_ = vec3(0);
  if (b->inWorld) world.removeRigidBody(b->body.get());
  b->inWorld = false;
  // Cleared before the members look for a new body, or nearestBody would hand them this one again.
  rb.rec_ = nullptr;
  eraseSolidPairsOf(b->id);
  // Works on a copy and bypasses detach, which would rebuild the departing body for every solid.
  // Each member then joins the next body above or stands alone as a static object.
  std::vector<ColliderRec*> members = b->solids;
  members.insert(members.end(), b->triggers.begin(), b->triggers.end());
  b->solids.clear();
  b->triggers.clear();
  for (ColliderRec* r : members) {
    if (r->object) {
      world.removeCollisionObject(r->object.get());
      r->object.reset();
    }
    r->body = nullptr;
    attach(*r, nearestBody(*r->collider));
  }
  eraseSlot(bodies, *b);
}

// Compares the component's fields with the values last applied and passes on only the differences,
// so repeated calls cost little. rebuildBody and Rigidbody::acceptsInput both rely on it.
void Impl::applySettings(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  float mass = rb.mass;
  // The negated test also catches NaN. The error is logged once per record, and 1 is used as the
  // mass.
  if (!(std::isfinite(mass) && mass > 0)) {
    if (!b.reportedBad) log::error("rigid body on '" + rb.object().path() + "': mass must be above 0; using 1");
    b.reportedBad = true;
    mass = 1;
  }
  const bool kinematic = rb.isKinematic;
  const int layer = rb.object().layer;
  // Bullet sorts bodies into static, kinematic and dynamic and filters their pairs when they are
  // added, so a change of mass, kind or layer takes a removal and a new add.
  const bool readd = !b.inWorld || mass != b.mass || kinematic != b.kinematic || layer != b.layer;
  if (readd) {
    if (b.inWorld) world.removeRigidBody(&body);
    btVector3 inertia(0, 0, 0);
    if (kinematic) {
      body.setMassProps(0, inertia);
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      btCollisionShape* shape = body.getCollisionShape();
      // Without solids there is no shape to derive inertia from, so each axis gets a tenth of the
      // mass: 20 kg gives 2. Zero would stop the body from turning.
      if (shape == &b.empty)
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
      else
        shape->calculateLocalInertia(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(mass, inertia);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    world.addRigidBody(&body);
    b.inWorld = true;
    b.mass = mass;
    b.kinematic = kinematic;
    b.layer = layer;
    // These values differ from the current settings so that the blocks below run again. Gravity
    // needs it because Bullet stores it as a force for the present mass, and the swept sphere
    // because the shape may be new.
    b.drag = b.angularDrag = -1;
    b.constraints = -1;
    b.gravity = !rb.useGravity;
    b.ccd = !rb.continuousCollision;
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    // v *= max(0, 1 - drag dt) per step; Bullet damps by (1 - d)^dt.
    auto damping = [&](float drag) {
      if (!(std::isfinite(drag) && drag > 0)) return 0.0f;
      const float keep = 1 - drag * dt;
      // Solves (1 - d)^dt = keep for d. With drag 5 and dt 0.02, keep is 0.9 and d is 1 - 0.9^50,
      // about 0.995; Bullet's power of 0.02 turns that back into 0.9 per step. A keep of zero or
      // less means a full stop.
      return keep <= 0 ? 1.0f : 1 - std::pow(keep, 1 / dt);
    };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
  }
  if (rb.useGravity != b.gravity) {
    if (rb.useGravity) {
      // The flag and the vector go together: adding a body resets its gravity to the world's
      // unless the flag is set. The activate below lets a resting body react to the change.
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world.getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    b.gravity = rb.useGravity;
    body.activate();
  }
  if (rb.constraints != b.constraints) {
    namespace K = RigidbodyConstraints;
    const int c = rb.constraints;
    // A factor of 0 blocks an axis: freezing only Y gives (1, 0, 1).
    body.setLinearFactor(btVector3(c & K::freezePositionX ? 0 : 1, c & K::freezePositionY ? 0 : 1,
                                   c & K::freezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & K::freezeRotationX ? 0 : 1, c & K::freezeRotationY ? 0 : 1,
                                    c & K::freezeRotationZ ? 0 : 1));
    b.constraints = c;
  }
  if (rb.continuousCollision != b.ccd) {
    if (rb.continuousCollision) {
      btVector3 lo, hi;
      body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 extent = hi - lo;
      // Sweeping starts once a step's motion passes half the thinnest extent. Bounds of 0.2 by 1
      // by 1 give a threshold of 0.1 and a sphere radius of 0.08. The floor of 0.01 keeps the
      // threshold above 0, which would turn sweeping off.
      const float smallest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
      body.setCcdMotionThreshold(smallest * 0.5f);
      body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
      body.setCcdMotionThreshold(0);
    }
    b.ccd = rb.continuousCollision;
  }
}

void Impl::erasePairsOf(const ColliderRec& r) {
  // r.pairs counts this collider's trigger pairs, so the scan is skipped at zero. The partner's
  // count is lowered with each erased pair to stay true.
  if (r.pairs > 0) {
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
      if (it->second.a == &r || it->second.b == &r) {
        (it->second.a == &r ? it->second.b : it->second.a)->pairs--;
        it = triggerPairs.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (!r.body) eraseSolidPairsOf(r.id);
}

// entity is a body's id, or a collider's if it has no body.
void Impl::eraseSolidPairsOf(uint32_t entity) {
  std::erase_if(solidPairs, [&](const auto& kv) { return kv.second.a == entity || kv.second.b == entity; });
}

// ---- joints

void Impl::addJoint(ConfigurableJoint& j) {
  auto owned = std::make_unique<JointRec>();
  owned->joint = &j;
  j.rec_ = owned.get();
  joints.push_back(std::move(owned));
  // May leave the record without a constraint; addBody tries again whenever a body arrives.
  connect(*j.rec_);
}

void Impl::removeJoint(ConfigurableJoint& j) {
  JointRec* r = j.rec_;
  if (!r) return;
  release(*r);
  j.rec_ = nullptr;
  std::erase_if(joints, [&](auto& p) { return p.get() == r; });
}

// Makes the constraint once the joint's own object has a registered body and the connected body,
// if one is named, is registered too. Without a connected body the joint holds to the world.
// Calling it again on a connected joint changes nothing.
void Impl::connect(JointRec& r) {
  if (r.constraint) return;
  ConfigurableJoint& j = *r.joint;
  Rigidbody* own = j.object().get<Rigidbody>();
  if (!own || !own->rec_) return;
  BodyRec* a = own->rec_;
  BodyRec* other = j.connectedBody ? j.connectedBody->rec_ : nullptr;
  if (j.connectedBody && !other) return;  // waits for the connected body
  const btTransform aPose = a->body->getWorldTransform();
  // Body frames carry no scale, so the anchor is scaled here: 0.5 on an object scaled by 2 sits 1
  // unit from its origin.
  btTransform frameA(btQuaternion::getIdentity(), toBt(j.anchor * j.object().lossyScale()));
  const btTransform anchorWorld = aPose * frameA;
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  if (other) {
    // Chosen so that both frames coincide now, which makes the pose at connection the zero point
    // for all limits.
    const btTransform frameB = other->body->getWorldTransform().inverse() * anchorWorld;
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *other->body, frameA, frameB);
  } else {
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, frameA);
  }
  // Turns a motion mode into Bullet's lower and upper limit. The sign of a limit is ignored: -30
  // and 30 both allow 30 either way.
  auto range = [](JointMotion m, float limit, float& lo, float& hi) {
    if (m == JointMotion::locked) lo = hi = 0;
    else if (m == JointMotion::limited) lo = -std::abs(limit), hi = std::abs(limit);
    else lo = 1, hi = -1;  // lower above upper: free
  };
  float lo[6], hi[6];
  range(j.xMotion, j.linearLimit, lo[0], hi[0]);
  range(j.yMotion, j.linearLimit, lo[1], hi[1]);
  range(j.zMotion, j.linearLimit, lo[2], hi[2]);
  const float ang = glm::radians(j.angularLimit);
  range(j.angularXMotion, ang, lo[3], hi[3]);
  range(j.angularYMotion, ang, lo[4], hi[4]);
  range(j.angularZMotion, ang, lo[5], hi[5]);
  c->setLinearLowerLimit(btVector3(lo[0], lo[1], lo[2]));
  c->setLinearUpperLimit(btVector3(hi[0], hi[1], hi[2]));
  c->setAngularLowerLimit(btVector3(lo[3], lo[4], lo[5]));
  c->setAngularUpperLimit(btVector3(hi[3], hi[4], hi[5]));
  // True switches off collisions between the two linked bodies.
  world.addConstraint(c.get(), true);
  // removeBody finds the constraints it has to release through these; b is null for a joint to the
  // world.
  r.a = a;
  r.b = other;
  r.constraint = std::move(c);
}

// Keeps the JointRec, so connect can build a new constraint later.
void Impl::release(JointRec& r) {
  if (!r.constraint) return;
  world.removeConstraint(r.constraint.get());
  r.constraint.reset();
  r.a = r.b = nullptr;
}

}  // namespace engine::physics_detail
