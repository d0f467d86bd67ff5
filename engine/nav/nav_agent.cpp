/*
 * Ties an object to a slot in the navigation crowd and records its orders, while NavMesh::animate
 * does the moving. Activation only registers the agent; it gets its slot, index_, at the first
 * isOnNavMesh or animate that finds mesh under it. targetSent_ tells whether the crowd currently
 * holds a target for it, which lets NavMesh send or withdraw the target when orders change.
 */
#include "engine/nav/nav_agent.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/recast_build.hpp"

namespace engine {

// Copies the tuning values only. The crowd slot, destination and registration start at their
// defaults, since a slot belongs to one agent.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      radius(o.radius),
      height(o.height),
      updateRotation(o.updateRotation) {}

NavMeshAgent::~NavMeshAgent() {
  if (nav_) nav_->removeAgent(*this);
}

void NavMeshAgent::onActivate() {
  world().system<NavMesh>().addAgent(*this);
  pose_ = 0;
}

void NavMeshAgent::onDeactivate() {
  if (nav_) nav_->removeAgent(*this);
  nav_ = nullptr;
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!nav_) return false;
  // Placement is lazy, so this const query may have to claim a slot first.
  if (index_ < 0) nav_->place(const_cast<NavMeshAgent&>(*this));
  return index_ >= 0;
}

bool NavMeshAgent::setDestination(vec3 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    log::error("navigation agent on '" + object().path() + "': the destination is not a finite point");
    return false;
  }
  if (!isOnNavMesh()) {
    if (!reportedOff_)
      log::error("navigation agent on '" + object().path() +
                 "': setDestination needs an active agent on a navigation mesh; the agent stays where it is");
    reportedOff_ = true;
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  // Infinity until animate measures the new route, so the old distance is not taken for an
  // arrival.
  remaining_ = INFINITY;
  return nav_->requestTarget(*this);
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  if (nav_ && index_ >= 0 && targetSent_) nav_->mesh_->crowd->resetMoveTarget(index_);
  targetSent_ = false;
}

bool NavMeshAgent::warp(vec3 position) {
  if (!nav_) return false;
  // The slot is given up first because place() returns early for an agent that still has one and
  // would not look up the new position.
  nav_->unplace(*this);
  object().setPosition(position);
  // Recorded so that animate does not take this move for one made by hand.
  pose_ = object().poseVersion();
  if (!nav_->place(*this)) return false;
  // Giving up the slot dropped the target. A stopped agent gets it back from animate after it
  // resumes.
  if (hasDestination_ && !stopped_) nav_->requestTarget(*this);
  return true;
}

}  // namespace engine

using namespace engine;

ENGINE_REGISTER(NavMeshAgent, Behaviour, "NavMeshAgent") {
  type.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .method("SetDestination", &NavMeshAgent::setDestination)
      .method("Stop", &NavMeshAgent::stop)
      .method("Resume", &NavMeshAgent::resume);
}
