#pragma once
// A raycast vehicle (Bullet's btRaycastVehicle): wheels as suspension rays
// hung under a rigid body's chassis, with engine force, brakes, steering and
// tyre friction. The vehicle joins the physics at the first step after its
// body has entered the world and follows the body in and out of it; while the
// body is absent the wheels do nothing and report no contact.
//
// Wheel positions are in the body object's local space (unscaled): the
// suspension's top point, the ray going straight down the chassis. Positive
// engine force drives the car forward (+Z), positive steering turns right.

#include <cstddef>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct VehicleRec;
}

struct WheelSetup {
  vec3 connection{0};           // suspension top, chassis local
  float radius = 0.35f;
  float suspensionRestLength = 0.3f;
  float maxSuspensionTravel = 0.3f;  // metres of compression
  float stiffness = 35;         // per kilogram of chassis: acceleration per metre
  float dampingCompression = 4.0f;
  float dampingRelaxation = 5.0f;
  float frictionSlip = 2.0f;    // tyre grip: friction coefficient at the contact
  float rollInfluence = 0.1f;   // 0: side forces act at the chassis' centre height, no roll
  float maxSuspensionForce = 60000;
};

struct WheelState {
  bool contact = false;
  vec3 contactPoint{0};
  vec3 contactNormal{0, 1, 0};
  float suspensionLength = 0;   // current, from the connection point to the wheel centre
  float skid = 1;               // 1: full grip, towards 0: sliding
  float steering = 0;           // degrees
  float suspensionForce = 0;    // newtons
};

class RaycastVehicle {
 public:
  explicit RaycastVehicle(Rigidbody& body);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  size_t addWheel(const WheelSetup& setup);
  size_t wheelCount() const;
  const WheelSetup& setup(size_t wheel) const;

  // Held until changed; applied at every step.
  void setEngineForce(size_t wheel, float newtons);
  void setBrake(size_t wheel, float newtons);
  void setSteering(size_t wheel, float degrees);
  void setFrictionSlip(size_t wheel, float friction);

  // As the last step left the wheel.
  WheelState wheel(size_t wheel) const;
  // True once the vehicle is part of the simulation.
  bool inWorld() const;

 private:
  std::shared_ptr<physics_detail::VehicleRec> rec_;
};

}  // namespace engine
