// Moving settings and poses between scene objects and the simulation.

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/impl.hpp"

namespace engine::physics_detail {

namespace {
// Equal within a micrometre and a tiny angle. The dot product's absolute value is used because q
// and -q are the same rotation.
bool same(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

bool finitePose(const btTransform& t) {
  return finite(toVec(t.getOrigin())) && finite(toQuat(t.getRotation()));
}

// Logs only the first bad pose of a body, since a lasting fault would otherwise fill the log at
// every step.
void reportBadPose(BodyRec& b, const char* what) {
  if (b.reportedBad) return;
  b.reportedBad = true;
  log::error("rigid body on '" + b.rb->object().path() + "': " + what + "; it keeps its last good pose");
}
}  // namespace

// Runs ahead of the simulation step. For each body the order matters: shapes and settings first,
// then the body's pose, then child colliders and triggers. Children are placed relative to the
// pose just set.
void Impl::syncIn() {
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    SceneObject& o = b.rb->object();
    // Solid colliders whose fields, scale or trigger flag changed.
    bool rebuild = false;
    for (size_t k = 0; k < b.solids.size(); ++k) {
      ColliderRec& s = *b.solids[k];
      if (s.collider->isTrigger != s.trigger) {
        reattach(s);
        rebuild = false;
        // The loop's increment wraps this to 0, so the scan restarts on the new list.
        k = static_cast<size_t>(-1);  // the list changed; look again
        continue;
      }
      if (!(shapeKeyOf(*s.collider, true) == s.key)) {
        // Fields that make no valid shape leave the previous shape and key in place, so the
        // collider is looked at again next time.
        if (shapeIsValid(*s.collider, nullptr)) buildShape(s, true);
        rebuild = true;
      }
    }
    if (rebuild) rebuildBody(b);
    applySettings(b);

    btRigidBody& body = *b.body;
    const uint64_t version = o.poseVersion();
    // A requested move takes precedence over a change of the object's own transform.
    if (b.hasMove) {
      b.hasMove = false;
      if (b.kinematic) {
        // The interpolation transform stays behind on purpose: Bullet derives a kinematic body's
        // velocity from the gap between the two, and that velocity pushes other bodies.
        body.setWorldTransform(b.move);
      } else {
        body.setWorldTransform(b.move);
        // Both transforms jump together, so the teleport is not taken for motion, and the body is
        // woken to react to its new surroundings.
        body.setInterpolationWorldTransform(b.move);
        body.activate(true);
      }
    } else if (version != b.pose) {
      const btTransform t = objectPose(o);
      if (finitePose(t)) {
        body.setWorldTransform(t);
        if (!b.kinematic) {
          body.setInterpolationWorldTransform(t);
          body.activate(true);
        }
      } else {
        reportBadPose(b, "its object was given a non-finite pose");
        // The body still has its old pose, so the object is put back to match it.
        o.setPositionAndRotation(toVec(b.lastGood.getOrigin()), toQuat(b.lastGood.getRotation()));
      }
    }
    // Read again because the lines above may have changed the object. Only later changes will
    // count as moves from outside.
    b.pose = o.poseVersion();
    b.velocityBefore = body.getLinearVelocity();
    b.spinBefore = body.getAngularVelocity();

    // Colliders on child objects may move relative to the body.
    if (b.compound) {
      const btTransform inverse = body.getWorldTransform().inverse();
      bool moved = false;
      for (size_t k = 0; k < b.solids.size(); ++k) {
        ColliderRec& s = *b.solids[k];
        // A collider on the body's own object shifts only with its centre or scale, which the
        // shape key already covers.
        if (&s.collider->object() == &o) continue;
        const btTransform rel = inverse * colliderPose(*s.collider);
        if (!same(rel, s.localToBody)) {
          s.localToBody = rel;
          // `k` also indexes the compound's children, so both lists must keep the same order.
          // `false` leaves the bounds to the single recalculation below.
          b.compound->updateChildTransform(static_cast<int>(k), rel, false);
          moved = true;
        }
      }
      if (moved) b.compound->recalculateLocalAabb();
    }
    for (ColliderRec* t : b.triggers) t->object->setWorldTransform(colliderPose(*t->collider));
  }
  syncColliders();
}

// Handles colliders one by one after the bodies. Those on a body need only shape and trigger
// changes; the others also follow their object's layer and pose.
void Impl::syncColliders() {
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRec& r = *colliders[i];
    if (!r.object) continue;
    Collider& c = *r.collider;
    SceneObject& o = c.object();
    if (c.isTrigger != r.trigger) {
      reattach(r);
      continue;
    }
    if (r.body) {
      if (!(shapeKeyOf(c, true) == r.key) && shapeIsValid(c, nullptr)) reattach(r);
      continue;  // pose follows its body
    }
    if (!(shapeKeyOf(c, false) == r.key)) {
      if (shapeIsValid(c, nullptr)) reattach(r);
      // While the fields are invalid, layer and pose updates wait too.
      continue;
    }
    if (o.layer != r.layer) {
      r.layer = o.layer;
      // Drops the collision data cached for this collider's pairs, so contacts made under the old
      // layer do not linger.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(), &dispatcher);
    }
    const uint64_t version = o.poseVersion();
    if (version != r.pose) {
      // Recorded before the check, so a non-finite pose is tried once and the collider stays where
      // it was.
      r.pose = version;
      const btTransform t = colliderPose(c);
      if (finitePose(t)) {
        r.object->setWorldTransform(t);
        // The broadphase finds overlaps by stored bounds, which must follow the new pose.
        world.updateSingleAabb(r.object.get());
      }
    }
  }
}

// Runs after the step and writes simulated poses back to the objects, dynamic bodies first and
// kinematic ones after.
void Impl::syncOut() {
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    if (b.kinematic || !b.inWorld) continue;
    btRigidBody& body = *b.body;
    const btTransform& t = body.getWorldTransform();
    SceneObject& o = b.rb->object();
    if (!finitePose(t) || !finite(toVec(body.getLinearVelocity())) || !finite(toVec(body.getAngularVelocity()))) {
      reportBadPose(b, "the simulation produced a non-finite pose or velocity");
      body.setWorldTransform(b.lastGood);
      body.setInterpolationWorldTransform(b.lastGood);
      // Without clearing motion and forces, the non-finite values would spoil the restored pose at
      // the next step.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.clearForces();
    } else {
      b.lastGood = t;
    }
    if (!body.isActive() && b.pose == o.poseVersion()) continue;  // asleep and untouched
    o.setPositionAndRotation(toVec(b.lastGood.getOrigin()), toQuat(b.lastGood.getRotation()));
    // Recording the version keeps `syncIn` from mistaking this write for an outside move, which
    // would wake the body.
    b.pose = o.poseVersion();
  }
  // Kinematic bodies moved by movePosition carry their objects along.
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    if (!b.kinematic) continue;
    SceneObject& o = b.rb->object();
    const btTransform& t = b.body->getWorldTransform();
    // If the object was moved since `syncIn`, its own transform wins and is taken over next time.
    // Equal poses are not written, which spares a version change.
    if (o.poseVersion() == b.pose && !same(t, objectPose(o))) {
      o.setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()));
      b.pose = o.poseVersion();
    }
  }
}

}  // namespace engine::physics_detail
