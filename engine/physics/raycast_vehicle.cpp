// Raycast vehicles: each handle shares a record with the physics world, which
// builds the Bullet vehicle on the body's current Bullet object before a step,
// rebuilds it when the body left and re-entered the world, and copies the
// wheels' state out after the step.

#include "engine/physics/raycast_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_ray.hpp"
#include "engine/physics/impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics_detail {

namespace {

// Wheel rays see solid colliders only, never the chassis they hang from, and
// nothing on the water layer: tyres find no grip on water, so a vehicle driven
// into a water zone comes down on it with its body (and the zone's behaviours
// hear of it) instead of driving on along its top.
constexpr int kWaterLayer = 4;

// Holds references only, so it must not outlive the physics world or the chassis body. build makes
// one for each chassis, and unbuild drops it after the vehicle that casts through it.
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(Impl& impl, const btCollisionObject& self) : impl_(impl), world_(impl.world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject& s, const Impl& i)
          : ClosestRayResultCallback(a, b), self(s), impl(i) {}
      // Runs for each candidate before Bullet tests its shape. Returning false drops the object
      // from Bullet's own test, which is how chassis, triggers and water are skipped; a box is
      // settled in here as well.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const ColliderRec* c = impl.colliderOf(o, -1);
        if (c && c->collider->object().layer == kWaterLayer) return false;
        if (!isBox(*o)) return true;
        // A box is answered exactly here (box_ray.hpp): wheels on a large ground
        // box would otherwise stand on Bullet's size-dependent ray error.
        btScalar fraction;
        btVector3 normal;
        // Exact box hits and Bullet's own hits compete through the same m_closestHitFraction. If a
        // mesh was hit at 0.6 and this box is entered at 0.4, the box replaces it, and a later hit
        // at 0.5 loses.
        if (rayEntersBox(*o, m_rayFromWorld, m_rayToWorld, fraction, normal) && fraction < m_closestHitFraction) {
          auto& me = const_cast<Callback&>(*this);  // Bullet's hook is const, the callback is not
          me.m_closestHitFraction = fraction;
          me.m_collisionObject = o;
          me.m_hitNormalWorld = normal;
          me.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
        }
        // False even on a hit: the result is already recorded, and true would let Bullet test the
        // box again with its less exact ray.
        return false;
      }
      const btCollisionObject& self;
      const Impl& impl;
    } callback(from, to, self_, impl_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    // btRaycastVehicle takes a non-null return as contact. The pointer may name a plain
    // btCollisionObject, as colliders without a body are, so it must not be cast to btRigidBody
    // unchecked.
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  Impl& impl_;
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
};

}  // namespace

// Owned jointly by the RaycastVehicle handle and Impl::vehicles. The handle writes setups and
// inputs, the step reads them and writes states. The three vectors have one entry per wheel at the
// same index. raycaster is declared before vehicle so that the vehicle, which points at it, is
// destroyed first.
struct VehicleRec {
  Ref<Rigidbody> rb;
  PhysicsWorld* physics = nullptr;
  btRigidBody* chassis = nullptr;  // what `vehicle` was built on
  std::unique_ptr<VehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<WheelSetup> setups;
  struct Input {
    float engine = 0, brake = 0, steering = 0, friction = 0;
  };
  std::vector<Input> inputs;
  std::vector<WheelState> states;
  // Set by the handle's destructor; the next stepVehiclesBefore then takes the vehicle out of the
  // world and drops the record.
  bool released = false;
};

namespace {

// Expects a record without a vehicle, so callers run unbuild first. The wheels come from setups,
// which lets a rebuild restore them all; the held inputs are written afterwards by
// stepVehiclesBefore.
void build(Impl& impl, VehicleRec& v, btRigidBody& body) {
  v.chassis = &body;
  v.raycaster = std::make_unique<VehicleRaycaster>(impl, body);
  btRaycastVehicle::btVehicleTuning tuning;
  v.vehicle = std::make_unique<btRaycastVehicle>(tuning, &body, v.raycaster.get());
  // Axis indices for right, up and forward: X, Y and Z. The suspension direction and axle passed
  // to addWheel must agree with them.
  v.vehicle->setCoordinateSystem(0, 1, 2);
  // One tuning object serves all wheels because addWheel copies its values. Travel goes from
  // metres to centimetres, so 0.3 becomes 30.
  for (const WheelSetup& s : v.setups) {
    tuning.m_suspensionStiffness = s.stiffness;
    tuning.m_suspensionCompression = s.dampingCompression;
    tuning.m_suspensionDamping = s.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100;
    tuning.m_frictionSlip = s.frictionSlip;
    tuning.m_maxSuspensionForce = s.maxSuspensionForce;
    btWheelInfo& w = v.vehicle->addWheel(toBt(s.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                         s.suspensionRestLength, s.radius, tuning, false);
    w.m_rollInfluence = s.rollInfluence;
  }
  // Writing wheel inputs does not wake a body, so a chassis that fell asleep would ignore the
  // engine.
  body.forceActivationState(DISABLE_DEACTIVATION);
  impl.world.addAction(v.vehicle.get());
}

// The order matters: the world holds a raw pointer to the action and the vehicle one to the
// raycaster, so each user goes before what it uses. A record that was never built passes through
// unchanged.
void unbuild(Impl& impl, VehicleRec& v) {
  if (v.vehicle) impl.world.removeAction(v.vehicle.get());
  v.vehicle.reset();
  v.raycaster.reset();
  v.chassis = nullptr;
}

}  // namespace

// Has to run before the world steps, so that Bullet never sees a released vehicle and each wheel
// has this step's inputs.
void Impl::stepVehiclesBefore() {
  for (auto& v : vehicles)
    if (v->released) unbuild(*this, *v);
  std::erase_if(vehicles, [](const auto& v) { return v->released; });
  for (auto& vp : vehicles) {
    VehicleRec& v = *vp;
    Rigidbody* rb = v.rb.get();
    BodyRec* b = rb ? rb->rec_ : nullptr;
    // A body that is missing, out of the world or kinematic counts as no chassis. The vehicle is
    // then taken down and stays down until a dynamic body is back.
    btRigidBody* body = b && b->inWorld && !b->kinematic ? b->body.get() : nullptr;
    // Wheels added after the build show up as a count mismatch: with 4 built and 5 setups the
    // vehicle is made anew with all five, and Bullet's wheel state starts afresh.
    if (body != v.chassis || (v.vehicle && v.vehicle->getNumWheels() != static_cast<int>(v.setups.size()))) {
      unbuild(*this, v);
      if (body) build(*this, v, *body);
    }
    if (!v.vehicle) continue;
    // applySettings puts a dynamic body back to ACTIVE_TAG when it re-adds it, for instance after
    // a mass change. The btRigidBody stays the same, so no rebuild would restore the state.
    if (body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);
    for (size_t i = 0; i < v.inputs.size(); ++i) {
      const auto& in = v.inputs[i];
      btWheelInfo& w = v.vehicle->getWheelInfo(static_cast<int>(i));
      w.m_engineForce = in.engine;
      // With a step of 0.02 s, a brake of 3000 N becomes an impulse of 60.
      w.m_brake = in.brake * dt;  // Bullet takes the brake as an impulse a step
      w.m_steering = glm::radians(in.steering);
      w.m_frictionSlip = in.friction;
    }
  }
}

// Without a built vehicle each state falls back to no contact at rest length, so readers don't see
// the last contact of a body that has left. With one, the index relies on stepVehiclesBefore
// having matched the wheel count to setups.
void Impl::stepVehiclesAfter() {
  for (auto& vp : vehicles) {
    VehicleRec& v = *vp;
    for (size_t i = 0; i < v.states.size(); ++i) {
      WheelState& s = v.states[i];
      if (!v.vehicle) {
        s = WheelState{};
        s.suspensionLength = v.setups[i].suspensionRestLength;
        continue;
      }
      const btWheelInfo& w = v.vehicle->getWheelInfo(static_cast<int>(i));
      s.contact = w.m_raycastInfo.m_isInContact;
      s.contactPoint = toVec(w.m_raycastInfo.m_contactPointWS);
      s.contactNormal = toVec(w.m_raycastInfo.m_contactNormalWS);
      s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
      s.skid = w.m_skidInfo;
      s.steering = glm::degrees(w.m_steering);
      s.suspensionForce = w.m_wheelsSuspensionForce;
    }
  }
}

// Handles may outlive this call: their shared records stay valid with a null vehicle, so inWorld()
// reports false.
void Impl::removeVehicles() {
  for (auto& v : vehicles) unbuild(*this, *v);
  vehicles.clear();
}

}  // namespace engine::physics_detail

namespace engine {

using physics_detail::VehicleRec;

// Only lists the record with the body's world; the Bullet vehicle is made by the next
// stepVehiclesBefore, once the body is registered.
RaycastVehicle::RaycastVehicle(Rigidbody& body) : rec_(std::make_shared<VehicleRec>()) {
  rec_->rb = Ref<Rigidbody>(body);
  if (body.attached() && body.object().world()) {
    rec_->physics = &physicsOf(body.world());
    rec_->physics->impl_->vehicles.push_back(rec_);
  }
}

// Touches nothing in the world, so a handle may go at any moment between steps; the list's shared
// pointer keeps the record until then.
RaycastVehicle::~RaycastVehicle() { rec_->released = true; }

// Pushes to all three vectors together to keep their indices equal, and returns the new wheel's
// index. A vehicle already built picks the wheel up at the next step.
size_t RaycastVehicle::addWheel(const WheelSetup& setup) {
  rec_->setups.push_back(setup);
  rec_->inputs.push_back({0, 0, 0, setup.frictionSlip});
  WheelState s;
  s.suspensionLength = setup.suspensionRestLength;
  rec_->states.push_back(s);
  return rec_->setups.size() - 1;
}

size_t RaycastVehicle::wheelCount() const { return rec_->setups.size(); }
// Throws std::out_of_range on a bad index, unlike the setters below, which ignore one.
const WheelSetup& RaycastVehicle::setup(size_t wheel) const { return rec_->setups.at(wheel); }

// The setters keep the previous value when given a bad index or a non-finite number. Engine force
// may be negative, for reverse; brake and friction are clamped, so -500 becomes 0.
void RaycastVehicle::setEngineForce(size_t wheel, float newtons) {
  if (wheel < rec_->inputs.size() && std::isfinite(newtons)) rec_->inputs[wheel].engine = newtons;
}
void RaycastVehicle::setBrake(size_t wheel, float newtons) {
  if (wheel < rec_->inputs.size() && std::isfinite(newtons)) rec_->inputs[wheel].brake = std::max(0.0f, newtons);
}
void RaycastVehicle::setSteering(size_t wheel, float degrees) {
  if (wheel < rec_->inputs.size() && std::isfinite(degrees)) rec_->inputs[wheel].steering = degrees;
}
void RaycastVehicle::setFrictionSlip(size_t wheel, float friction) {
  if (wheel < rec_->inputs.size() && std::isfinite(friction)) rec_->inputs[wheel].friction = std::max(0.0f, friction);
}

WheelState RaycastVehicle::wheel(size_t wheel) const {
  return wheel < rec_->states.size() ? rec_->states[wheel] : WheelState{};
}

bool RaycastVehicle::inWorld() const { return rec_->vehicle != nullptr; }

}  // namespace engine
