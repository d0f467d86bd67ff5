#pragma once
// Colliders: the shapes physics sees. A collider attaches to the nearest
// active Rigidbody on its object or a parent and moves with it; without one it
// is static and follows its object's transform. A trigger collider has no
// contact response and reports enter, stay and exit instead of collisions.
// Sizes are in the object's local space and scale with it.
//
// Enabling and disabling a collider (setEnabled) adds it to and removes it
// from the physics world; removal ends its contacts without exit callbacks.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/physics/triangle_mesh.hpp"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRec;
struct Impl;
}

enum class ColliderKind { box, sphere, capsule, mesh };

class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;
  vec3 center{0};
  float friction = 0.6f;
  float bounciness = 0.0f;

  virtual ColliderKind kind() const = 0;
  // The rigid body this collider moves with, if any (only while active).
  Rigidbody* attachedRigidbody() const;
  // The scene object collisions and hits name for this collider.
  SceneObject& bodyObject() const;
  // False when the collider is active but left out of the world (bad size, no mesh).
  bool inWorld() const;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Impl;
  physics_detail::ColliderRec* rec_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool pending_ = false;  // active, waiting to enter the world
};

class BoxCollider : public Collider {
 public:
  vec3 size{1};
  ColliderKind kind() const override { return ColliderKind::box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderKind kind() const override { return ColliderKind::sphere; }
};

// A capsule along one local axis: 0 x, 1 y, 2 z. Height includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  ColliderKind kind() const override { return ColliderKind::capsule; }
};

// A triangle mesh. Static or kinematic meshes collide as triangles; on a
// dynamic body the mesh's convex hull is used. The mesh comes from code
// (setMesh) or from scene files as inline vertices and triangle indices.
class MeshCollider : public Collider {
 public:
  std::vector<vec3> vertices;
  std::vector<int> triangles;

  void setMesh(SharedMesh mesh) { mesh_ = std::move(mesh); }
  // The mesh given in code, else one made from the inline fields; null when neither holds triangles.
  SharedMesh mesh() const;
  ColliderKind kind() const override { return ColliderKind::mesh; }

 private:
  SharedMesh mesh_;
  mutable SharedMesh inline_;
  mutable size_t inlineKey_ = 0;
};

}  // namespace engine
