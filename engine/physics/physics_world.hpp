#pragma once
// The physics system of a world (Bullet underneath): rigid bodies, colliders,
// triggers, contacts and queries. Obtain it with world.system<PhysicsWorld>()
// or physicsOf(world).
//
// Each fixed step (after the behaviours' onPhysicsStep): settings and moved
// transforms are pushed to the simulation, the simulation advances one step,
// body poses are written back, then callbacks go out in this order: trigger
// exits, trigger enters, trigger stays, collisions. A callback may destroy,
// deactivate or move anything; events of colliders removed meanwhile are dropped.
//
// Queries see colliders where the last step (or syncTransforms) left them, and
// colliders that became active since then at their current place.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace physics_detail {
struct Impl;
}

class PhysicsWorld : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kPhysics;
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  vec3 gravity() const;
  void setGravity(vec3 g);

  // The layer collision matrix; every pair collides until told otherwise.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  // Whether queries report trigger colliders when they ask for QueryTriggers::useGlobal.
  bool queriesHitTriggers = true;

  // The first collider along the ray within maxDistance. A collider the ray
  // starts inside is not reported.
  bool raycast(vec3 origin, vec3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfiniteDistance,
               uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::useGlobal);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = kInfiniteDistance,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::useGlobal);
  // The first collider on the segment from start to end.
  bool linecast(vec3 start, vec3 end, RaycastHit* hit = nullptr, uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggers triggers = QueryTriggers::useGlobal);
  // Every collider touching or inside the sphere, each once.
  std::vector<Collider*> overlapSphere(vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::useGlobal);

  // Pushes moved transforms to the simulation now, for queries.
  void syncTransforms();

  // Static, solid colliders' triangles in world space (boxes, meshes; spheres
  // and capsules as boxes around them), for building navigation.
  void staticTriangles(std::vector<vec3>& vertices, std::vector<int>& indices, uint32_t layerMask = kAllLayers);

  // Components that became active enter the world at the next step or query;
  // this makes them enter now.
  void flush();

  size_t bodyCount() const;
  size_t colliderCount() const;

  void physicsStep(World& world, float dt) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class ConfigurableJoint;
  friend class RaycastVehicle;
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addJoint(ConfigurableJoint& j);
  void removeJoint(ConfigurableJoint& j);
  World& world_;
  std::unique_ptr<physics_detail::Impl> impl_;
  std::array<uint32_t, 32> layerMatrix_;
};

inline PhysicsWorld& physicsOf(World& world) { return world.system<PhysicsWorld>(); }

}  // namespace engine
