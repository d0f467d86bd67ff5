/*
 * Ties a collider's life to the physics world and builds the mesh of a MeshCollider from its
 * inline fields. Activation hands the collider to the world, which may leave it pending; the
 * queries flush such pending work first, so they answer correctly right after activation.
 * Deactivation, destruction and the destructor all take it out again.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// rec_, physics_ and pending_ keep their defaults: a copy is not in the world until it is
// activated itself.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      isTrigger(other.isTrigger),
      center(other.center),
      friction(other.friction),
      bounciness(other.bounciness) {}

// The record points back at this collider, so it must not outlive it.
Collider::~Collider() {
  if (rec_ && physics_) physics_->removeCollider(*this);
}

void Collider::onActivate() { physicsOf(world()).addCollider(*this); }

void Collider::onDeactivate() {
  if (physics_) physics_->removeCollider(*this);
}

void Collider::onDestroy() {
  if (physics_) physics_->removeCollider(*this);
}

bool Collider::inWorld() const {
  if (pending_ && physics_) physics_->flush();
  return rec_ != nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (pending_ && physics_) physics_->flush();
  // A static collider has a record but no body, and gives null like one outside the world.
  return rec_ && rec_->body ? rec_->body->rb : nullptr;
}

SceneObject& Collider::bodyObject() const {
  Rigidbody* rb = attachedRigidbody();
  return rb ? rb->object() : object();
}

SharedMesh MeshCollider::mesh() const {
  if (mesh_) return mesh_;
  if (triangles.empty()) return nullptr;
  // Rebuilt only when the inline fields change.
  size_t key = vertices.size() * 1000003u + triangles.size();
  // The factor 31 makes the order count as well as the values. A vertex (1, 2, 3) goes in as the
  // hash of 1 + 6 + 21 = 28.
  for (const vec3& v : vertices) key = key * 31 + std::hash<float>()(v.x + 3 * v.y + 7 * v.z);
  for (int i : triangles) key = key * 31 + static_cast<size_t>(i);
  // The test of inline_ covers the first call, when there is no mesh to compare with yet.
  if (!inline_ || key != inlineKey_) {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = vertices;
    // A negative index becomes 4294967295, far past the end of a real vertex list.
    for (int i : triangles) m->indices.push_back(i < 0 ? ~0u : static_cast<uint32_t>(i));
    // The earlier mesh is replaced, not edited, so whoever still holds it keeps it unchanged.
    inline_ = std::move(m);
    inlineKey_ = key;
  }
  return inline_;
}

}  // namespace engine

using namespace engine;

ENGINE_REGISTER(Collider, Behaviour, "Collider") {
  type.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness);
}

ENGINE_REGISTER(BoxCollider, Collider, "BoxCollider") { type.field("size", &BoxCollider::size); }

ENGINE_REGISTER(SphereCollider, Collider, "SphereCollider") { type.field("radius", &SphereCollider::radius); }

ENGINE_REGISTER(CapsuleCollider, Collider, "CapsuleCollider") {
  type.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

// Only the inline fields are registered; a mesh given through setMesh is not among them.
ENGINE_REGISTER(MeshCollider, Collider, "MeshCollider") {
  type.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}
