#pragma once
// A navigation agent: walks its object over the navigation mesh towards a
// destination, accelerating up to its speed and stopping within its stopping
// distance. Moving the object's transform by hand places the agent there.
// Without a navigation mesh (or off it) the agent stays put, isOnNavMesh() is
// false and setDestination returns false with an error logged once.

#include "engine/core/component.hpp"

namespace engine {

class NavMesh;

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& o);
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second, when updateRotation
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool updateRotation = true;

  bool setDestination(vec3 target);
  vec3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  void resetPath();
  // Stop and resume keep the destination.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped) { stopped_ = stopped; }
  void stop() { setStopped(true); }
  void resume() { setStopped(false); }
  bool isOnNavMesh() const;
  // Along the path to the destination; infinity without one.
  float remainingDistance() const { return remaining_; }
  vec3 velocity() const { return velocity_; }
  bool warp(vec3 position);

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class NavMesh;
  NavMesh* nav_ = nullptr;
  int index_ = -1;  // in the crowd
  vec3 destination_{0};
  bool hasDestination_ = false;
  bool targetSent_ = false;
  bool stopped_ = false;
  bool reportedOff_ = false;
  float remaining_ = 0;
  vec3 velocity_{0};
  uint64_t pose_ = 0;
  float appliedSpeed_ = -1, appliedAcceleration_ = -1;
};

}  // namespace engine
