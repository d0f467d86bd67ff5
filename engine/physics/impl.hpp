#pragma once
// Internal to engine/physics: the Bullet world and the records that tie
// components to Bullet objects. Nothing outside engine/physics includes this.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
class PhysicsWorld;
}

namespace engine::physics_detail {

inline btVector3 toBt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat toQuat(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
bool finite(vec3 v);
bool finite(quat q);

// Which record a Bullet object's user pointer names.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// Everything a collider's Bullet shape is made from; a change rebuilds it.
struct ShapeKey {
  ColliderKind kind = ColliderKind::box;
  vec3 size{0};
  float radius = 0, height = 0;
  int direction = 0;
  vec3 center{0};
  vec3 scale{0};
  const void* mesh = nullptr;
  bool convex = false;
  bool operator==(const ShapeKey&) const = default;
};

struct BodyRec;

struct ColliderRec {
  Collider* collider = nullptr;
  uint32_t id = 0;
  BodyRec* body = nullptr;  // attached rigid body
  bool trigger = false;
  int layer = 0;
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  SharedMesh mesh;  // kept alive while the shape points into it
  std::vector<btVector3> meshVertices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  // own object: static, or a trigger
  btTransform localToBody = btTransform::getIdentity();
  uint64_t pose = 0;
  size_t slot = 0;   // in Impl::colliders
  int pairs = 0;     // tracked pairs naming this collider
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRec*> solids;  // in compound child order
  std::vector<ColliderRec*> triggers;
  uint64_t pose = 0;
  size_t slot = 0;
  int pairs = 0;
  bool inWorld = false;
  // What was last pushed to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool gravity = true, kinematic = false, ccd = false;
  int constraints = -1, layer = -1;
  bool hasMove = false;
  btTransform move = btTransform::getIdentity();
  btTransform lastGood = btTransform::getIdentity();
  btVector3 velocityBefore{0, 0, 0}, spinBefore{0, 0, 0};  // at the start of the step
  bool reportedBad = false;
};

struct JointRec {
  ConfigurableJoint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
};

struct TriggerPair {
  ColliderRec* a;
  ColliderRec* b;
  uint64_t seen;
};

struct SolidPair {
  uint32_t a, b;  // body ids, or ids of static colliders
  uint64_t seen;
};

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, 32>& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const std::array<uint32_t, 32>& matrix_;
};

struct VehicleRec;

struct Impl {
  explicit Impl(const std::array<uint32_t, 32>& matrix);
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  float dt = 0.02f;
  uint64_t step = 0;
  uint32_t nextId = 1;

  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<JointRec>> joints;
  // Components that became active since the last flush: they enter the world
  // at the next step or query, so fields set right after adding them count.
  std::vector<Ref<Rigidbody>> pendingBodies;
  std::vector<Ref<Collider>> pendingColliders;
  std::vector<Ref<ConfigurableJoint>> pendingJoints;
  void flush();
  std::unordered_map<uint64_t, TriggerPair> triggerPairs;
  std::unordered_map<uint64_t, SolidPair> solidPairs;
  // Raycast vehicles (raycast_vehicle.cpp), shared with their handles.
  std::vector<std::shared_ptr<VehicleRec>> vehicles;
  void stepVehiclesBefore();
  void stepVehiclesAfter();
  void removeVehicles();

  // ---- registration (registration.cpp)
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addJoint(ConfigurableJoint& j);
  void removeJoint(ConfigurableJoint& j);
  BodyRec* nearestBody(const Collider& c) const;
  void attach(ColliderRec& r, BodyRec* body);
  void detach(ColliderRec& r);
  void reattach(ColliderRec& r) {
    detach(r);
    attach(r, nearestBody(*r.collider));
  }
  void rebuildBody(BodyRec& b);
  void applySettings(BodyRec& b);
  void erasePairsOf(const ColliderRec& r);
  void eraseSolidPairsOf(uint32_t entity);
  void connect(JointRec& j);
  void release(JointRec& j);

  // ---- each step (sync.cpp, contacts.cpp)
  void syncIn();
  void syncOut();
  void syncColliders();
  void collectAndDeliver();

  // The collider a Bullet object (and compound child index) stands for.
  ColliderRec* colliderOf(const btCollisionObject* object, int childIndex) const;
  // The id solid contacts are tracked under: its body's, or its own when static.
  static uint32_t entityOf(const ColliderRec& c) { return c.body ? c.body->id : c.id; }
  static uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
  }
};

// Shapes (shapes.cpp).
bool shapeIsValid(const Collider& c, std::string* why);
ShapeKey shapeKeyOf(const Collider& c, bool onBody);
void buildShape(ColliderRec& rec, bool onBody);
// The world transform of a collider's shape: its object's pose and its centre.
btTransform colliderPose(const Collider& c);
btTransform objectPose(const SceneObject& o);

}  // namespace engine::physics_detail
