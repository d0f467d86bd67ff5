/*
 * Connects a joint component's life cycle to the physics world and registers its fields under
 * their names. Activation only queues the joint: PhysicsWorld::addJoint sets physics_ and
 * pending_, and the joint enters the simulation at a later flush. Deactivation, destruction and
 * the destructor all lead to removeJoint, and do so only once physics_ has been set.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// Leaves rec_, physics_ and pending_ at their defaults, so a copy never shares the source's
// constraint record and has to be activated itself.
ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& o)
    : Behaviour(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      xMotion(o.xMotion),
      yMotion(o.yMotion),
      zMotion(o.zMotion),
      angularXMotion(o.angularXMotion),
      angularYMotion(o.angularYMotion),
      angularZMotion(o.angularZMotion),
      linearLimit(o.linearLimit),
      angularLimit(o.angularLimit) {}

ConfigurableJoint::~ConfigurableJoint() {
  if (rec_ && physics_) physics_->removeJoint(*this);
}

void ConfigurableJoint::onActivate() { physicsOf(world()).addJoint(*this); }

void ConfigurableJoint::onDeactivate() {
  if (physics_) physics_->removeJoint(*this);
}

void ConfigurableJoint::onDestroy() {
  if (physics_) physics_->removeJoint(*this);
}

// False while the joint is still queued, since it has no record yet, and also when its record
// carries no constraint.
bool ConfigurableJoint::holding() const { return rec_ && rec_->constraint; }

}  // namespace engine

using namespace engine;

ENGINE_ENUM(JointMotion, {{"locked", JointMotion::locked}, {"limited", JointMotion::limited}, {"free", JointMotion::free}});

ENGINE_REGISTER(ConfigurableJoint, Behaviour, "ConfigurableJoint") {
  type.field("connectedBody", &ConfigurableJoint::connectedBody)
      .field("anchor", &ConfigurableJoint::anchor)
      .field("xMotion", &ConfigurableJoint::xMotion)
      .field("yMotion", &ConfigurableJoint::yMotion)
      .field("zMotion", &ConfigurableJoint::zMotion)
      .field("angularXMotion", &ConfigurableJoint::angularXMotion)
      .field("angularYMotion", &ConfigurableJoint::angularYMotion)
      .field("angularZMotion", &ConfigurableJoint::angularZMotion)
      .field("linearLimit", &ConfigurableJoint::linearLimit)
      .field("angularLimit", &ConfigurableJoint::angularLimit);
}
