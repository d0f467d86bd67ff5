#pragma once
// What the physics reports to game code: contacts, collisions and query hits.
//
// The "body object" of a collider is the scene object of the rigid body it is
// attached to, or the collider's own object when it has none. Collisions and
// query hits name that object, so a hit on a wheel collider of a car names the
// car.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class SceneObject;
class Collider;
class Rigidbody;

// How addForce and addTorque read their argument (m: mass, dt: step time).
enum class ForceMode {
  force,           // newtons, spread over one step:   dv = F / m * dt
  acceleration,    // m/s^2, spread over one step:      dv = a * dt
  impulse,         // newton-seconds, at once:          dv = I / m
  velocityChange,  // m/s, at once:                     dv = v
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { useGlobal, ignore, collide };

// Layer bits: layer n is bit n. Layer 2 is left out of queries unless asked for.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct ContactPoint {
  vec3 point{0};
  vec3 normal{0};  // points from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// Passed to onCollision of the behaviours on each body object when two solid
// colliders begin touching; everything here describes the other side.
struct Collision {
  Ref<SceneObject> object;     // the other body object
  Ref<Collider> collider;      // the other collider of the first contact
  Ref<Rigidbody> rigidbody;    // the other rigid body, if any
  std::vector<ContactPoint> contacts;
  vec3 relativeVelocity{0};    // this body's velocity minus the other's, at the first contact
  vec3 impulse{0};             // total impulse the contact applied to this body in the step

  const ContactPoint& contact(size_t i) const { return contacts.at(i); }
  size_t contactCount() const { return contacts.size(); }
};

struct RaycastHit {
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<SceneObject> object;  // the body object of the struck collider
};

}  // namespace engine
