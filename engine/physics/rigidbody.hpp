#pragma once
// A rigid body: gives its object (and the colliders on it and its children
// that have no nearer body) mass and motion under the physics. The fields are
// read before every physics step, so writing them takes effect at the next step.
//
// Units: metres, kilograms, seconds; angular velocity in degrees per second.
// Drag: each step, velocity *= max(0, 1 - drag * dt) (angularDrag likewise).
// The centre of mass is the object's origin.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
struct Impl;
}

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int none = 0;
inline constexpr int freezePositionX = 1 << 1;
inline constexpr int freezePositionY = 1 << 2;
inline constexpr int freezePositionZ = 1 << 3;
inline constexpr int freezeRotationX = 1 << 4;
inline constexpr int freezeRotationY = 1 << 5;
inline constexpr int freezeRotationZ = 1 << 6;
inline constexpr int freezePosition = freezePositionX | freezePositionY | freezePositionZ;
inline constexpr int freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ;
inline constexpr int freezeAll = freezePosition | freezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform (or movePosition); pushes dynamic bodies, is not pushed.
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::none;
  // Swept collision tests for fast bodies (bullets, missiles).
  bool continuousCollision = false;

  bool freezeRotation() const {
    return (constraints & RigidbodyConstraints::freezeRotation) == RigidbodyConstraints::freezeRotation;
  }
  void setFreezeRotation(bool freeze);

  vec3 velocity() const;
  void setVelocity(vec3 v);
  vec3 angularVelocity() const;  // degrees per second
  void setAngularVelocity(vec3 degreesPerSecond);
  // Velocity of the body at a world point, spin included.
  vec3 pointVelocity(vec3 worldPoint) const;

  void addForce(vec3 force, ForceMode mode = ForceMode::force);
  void addRelativeForce(vec3 localForce, ForceMode mode = ForceMode::force);
  void addForceAtPosition(vec3 force, vec3 worldPoint, ForceMode mode = ForceMode::force);
  // Torque in newton-metres for force and impulse modes; degrees per second
  // (squared) for velocityChange and acceleration.
  void addTorque(vec3 torque, ForceMode mode = ForceMode::force);
  void addRelativeTorque(vec3 localTorque, ForceMode mode = ForceMode::force);

  // Kinematic moves: the body travels there during the next step, pushing what
  // is in the way. On a dynamic body they teleport.
  void movePosition(vec3 position);
  void moveRotation(quat rotation);

  vec3 position() const;
  quat rotation() const;
  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Impl;
  bool acceptsInput(const char* what, vec3 v);
  physics_detail::BodyRec* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool pending_ = false;  // active, waiting to enter the world
  // Kept while the body is not in the world; applied when it enters.
  vec3 velocity_{0};
  vec3 angularVelocity_{0};
};

}  // namespace engine
