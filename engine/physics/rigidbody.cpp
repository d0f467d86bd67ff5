/*
 * Lets game code drive a rigid body, whether or not the physics has registered it yet. Input
 * passes through acceptsInput, which first brings pending registration and changed fields up to
 * date, and then goes straight to the Bullet body. Without a record, velocities wait in the
 * component until addBody hands them over, while forces are dropped. Angular velocities are in
 * degrees on this side and in radians in Bullet. Position and rotation targets are only noted in
 * the record and do not move the body at once.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using namespace physics_detail;

// Copies the settings only. The record, the pending state and the velocities belong to the
// original, and the copy registers on its own activation.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      continuousCollision(o.continuousCollision) {}

Rigidbody::~Rigidbody() {
  if (rec_ && physics_) physics_->removeBody(*this);
}

void Rigidbody::onActivate() { physicsOf(world()).addBody(*this); }

void Rigidbody::onDeactivate() {
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody::onDestroy() {
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freeze)
    constraints |= RigidbodyConstraints::freezeRotation;
  else
    constraints &= ~RigidbodyConstraints::freezeRotation;
}

// Callers must look at rec_ after this call, not before, because the flush can create the record.
// Fields are applied even if the value is then refused.
bool Rigidbody::acceptsInput(const char* what, vec3 v) {
  // Fields written since the last step apply before the input does.
  if (pending_ && physics_) physics_->flush();
  if (rec_ && physics_) physics_->impl_->applySettings(*rec_);
  if (finite(v)) return true;
  log::error(std::string("rigid body on '") + (attached() ? object().path() : std::string("?")) + "': " + what +
             " was given a non-finite value and ignored it");
  return false;
}

vec3 Rigidbody::velocity() const { return rec_ ? toVec(rec_->body->getLinearVelocity()) : velocity_; }

// Ignored on a kinematic body. The forced activate is needed because Bullet does not move a
// sleeping body, whatever its velocity.
void Rigidbody::setVelocity(vec3 v) {
  if (!acceptsInput("setVelocity", v)) return;
  if (!rec_) {
    velocity_ = v;
    return;
  }
  if (rec_->kinematic) return;
  rec_->body->setLinearVelocity(toBt(v));
  rec_->body->activate(true);
}

vec3 Rigidbody::angularVelocity() const {
  return rec_ ? glm::degrees(toVec(rec_->body->getAngularVelocity())) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(vec3 v) {
  if (!acceptsInput("setAngularVelocity", v)) return;
  if (!rec_) {
    angularVelocity_ = v;
    return;
  }
  if (rec_->kinematic) return;
  rec_->body->setAngularVelocity(toBt(glm::radians(v)));
  rec_->body->activate(true);
}

// Adds the part due to spin, measured from the centre of mass: turning at 2 rad/s, a point 3 m
// from the axis gains 6 m/s. Without a record only the stored linear velocity is known.
vec3 Rigidbody::pointVelocity(vec3 p) const {
  if (!rec_) return velocity_;
  const btRigidBody& b = *rec_->body;
  return toVec(b.getVelocityInLocalPoint(toBt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::addForce(vec3 f, ForceMode mode) {
  if (!acceptsInput("addForce", f) || !rec_ || rec_->kinematic) return;
  btRigidBody& b = *rec_->body;
  // The mass last applied, which applySettings has made valid, whereas the public field may hold
  // zero or NaN.
  const float m = rec_->mass;
  switch (mode) {
    case ForceMode::force: b.applyCentralForce(toBt(f)); break;
    case ForceMode::acceleration: b.applyCentralForce(toBt(f * m)); break;
    case ForceMode::impulse: b.applyCentralImpulse(toBt(f)); break;
    // Bullet divides an impulse by the mass, so multiplying first cancels it: a change of 10 m/s
    // on 50 kg is an impulse of 500. The acceleration mode does the same with a force.
    case ForceMode::velocityChange: b.applyCentralImpulse(toBt(f * m)); break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeForce(vec3 f, ForceMode mode) {
  if (!attached()) return;
  addForce(object().transformDirection(f), mode);
}

void Rigidbody::addForceAtPosition(vec3 f, vec3 p, ForceMode mode) {
  if (!acceptsInput("addForceAtPosition", f) || !acceptsInput("addForceAtPosition", p) || !rec_ || rec_->kinematic)
    return;
  btRigidBody& b = *rec_->body;
  // Bullet wants the offset from the centre of mass in world axes, while p is a world position.
  const btVector3 arm = toBt(p) - b.getCenterOfMassPosition();
  const float m = rec_->mass;
  switch (mode) {
    case ForceMode::force: b.applyForce(toBt(f), arm); break;
    case ForceMode::acceleration: b.applyForce(toBt(f * m), arm); break;
    case ForceMode::impulse: b.applyImpulse(toBt(f), arm); break;
    case ForceMode::velocityChange: b.applyImpulse(toBt(f * m), arm); break;
  }
  b.activate(true);
}

// The force and impulse modes pass the torque on unconverted; the other two take degrees and set
// the velocity directly, so inertia plays no part.
void Rigidbody::addTorque(vec3 t, ForceMode mode) {
  if (!acceptsInput("addTorque", t) || !rec_ || rec_->kinematic) return;
  btRigidBody& b = *rec_->body;
  switch (mode) {
    case ForceMode::force: b.applyTorque(toBt(t)); break;
    case ForceMode::impulse: b.applyTorqueImpulse(toBt(t)); break;
    case ForceMode::acceleration: {
      // The angular acceleration is wanted whatever the inertia: spread it over the step.
      const btVector3 w = toBt(glm::radians(t)) * world().time.fixedDeltaTime;
      // setAngularVelocity ignores the angular factor, so it is multiplied in here to keep frozen
      // axes still. At 180 degrees per second squared and a 0.02 s step the gain is 3.6 degrees
      // per second.
      b.setAngularVelocity(b.getAngularVelocity() + w * b.getAngularFactor());
      break;
    }
    case ForceMode::velocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + toBt(glm::radians(t)) * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeTorque(vec3 t, ForceMode mode) {
  if (!attached()) return;
  addTorque(object().transformDirection(t), mode);
}

void Rigidbody::movePosition(vec3 p) {
  if (!acceptsInput("movePosition", p) || !rec_) return;
  // The first move since the last one was consumed starts from the current pose, so movePosition
  // alone keeps the rotation, and a moveRotation after it keeps the new position.
  if (!rec_->hasMove) rec_->move = rec_->body->getWorldTransform();
  rec_->move.setOrigin(toBt(p));
  rec_->hasMove = true;
}

// Bypasses acceptsInput: a non-finite rotation is dropped without a log entry, and a body still
// pending is not registered first.
void Rigidbody::moveRotation(quat q) {
  if (!physics_detail::finite(q) || !rec_) return;
  if (!rec_->hasMove) rec_->move = rec_->body->getWorldTransform();
  rec_->move.setRotation(toBt(glm::normalize(q)));
  rec_->hasMove = true;
}

vec3 Rigidbody::position() const {
  return rec_ ? toVec(rec_->body->getWorldTransform().getOrigin()) : (attached() ? object().position() : vec3(0));
}

quat Rigidbody::rotation() const {
  return rec_ ? toQuat(rec_->body->getWorldTransform().getRotation())
              : (attached() ? object().rotation() : quat(1, 0, 0, 0));
}

// Kinematic bodies never count as sleeping.
bool Rigidbody::isSleeping() const { return rec_ && !rec_->kinematic && !rec_->body->isActive(); }

void Rigidbody::sleep() {
  if (rec_ && !rec_->kinematic) {
    // The velocities are cleared so that the body does not resume its old motion when something
    // wakes it.
    rec_->body->setLinearVelocity(btVector3(0, 0, 0));
    rec_->body->setAngularVelocity(btVector3(0, 0, 0));
    rec_->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::wakeUp() {
  if (rec_) rec_->body->activate(true);
}

}  // namespace engine

using namespace engine;

// Writing one of these fields calls no setter; the change reaches Bullet when applySettings next
// compares the fields with the applied values.
ENGINE_REGISTER(Rigidbody, Behaviour, "Rigidbody") {
  type.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("constraints", &Rigidbody::constraints)
      .field("continuousCollision", &Rigidbody::continuousCollision)
      .method("WakeUp", &Rigidbody::wakeUp)
      .method("Sleep", &Rigidbody::sleep);
}
