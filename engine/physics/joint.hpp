#pragma once
// A configurable joint between the rigid body on its object and connectedBody
// (or the world, when that is empty). Each of the six axes is locked, limited
// or free; the joint holds the two bodies' relative pose as it was when the
// joint became active. Deactivating the joint's object releases the bodies.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct JointRec;
struct Impl;
}

enum class JointMotion { locked, limited, free };

class ConfigurableJoint : public Behaviour {
 public:
  ConfigurableJoint() = default;
  ConfigurableJoint(const ConfigurableJoint& other);
  ~ConfigurableJoint() override;

  Ref<Rigidbody> connectedBody;
  vec3 anchor{0};  // in this object's local space
  JointMotion xMotion = JointMotion::locked;
  JointMotion yMotion = JointMotion::locked;
  JointMotion zMotion = JointMotion::locked;
  JointMotion angularXMotion = JointMotion::free;
  JointMotion angularYMotion = JointMotion::free;
  JointMotion angularZMotion = JointMotion::free;
  float linearLimit = 0;   // metres either way, for limited axes
  float angularLimit = 0;  // degrees either way, for limited axes

  // True while the joint holds its bodies in the simulation.
  bool holding() const;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Impl;
  physics_detail::JointRec* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool pending_ = false;  // active, waiting to enter the world
};

}  // namespace engine
