/*
 * Drives a vehicle by frame and picks its goal by trigger. onFrame turns and moves it toward the
 * waypoint at currentTargetIndex, and onTriggerEnter advances that index through ChangeTarget.
 * coverdWayPoints links the two: a waypoint already in it does not advance the index again.
 */
#include "game/common/way_points.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

// Null for an index outside the list, which covers an empty list too; onFrame tests for it before
// moving.
engine::SceneObject* WayPoints::wayPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(wayPoints.size())) return nullptr;
  return wayPoints[static_cast<size_t>(index)].get();
}

void WayPoints::onFirstFrame() {
  rb = object().get<engine::Rigidbody>();
  if (wayPoints.empty()) engine::log::error(object().path() + ": traffic has no waypoints to drive to");
  currentTarget = wayPoint(currentTargetIndex);
}

void WayPoints::onFrame() {
  if (!move) return;
  const float dt = world().time.deltaTime;
  engine::SceneObject& self = object();
  if (currentTarget) {
    targetRotation = engine::lookRotation(currentTarget->position() - self.position());
    // The share of the remaining turn made this frame: rotationSpeed 0.5, speed 10 and 0.02 s give
    // 0.1. The clamp stops a long frame from turning past the target.
    const float t = std::clamp(rotationSpeed * speed * dt, 0.0f, 1.0f);
    self.setRotation(glm::normalize(glm::slerp(self.rotation(), targetRotation, t)));
  }
  if (engine::SceneObject* goal = wayPoint(currentTargetIndex))
    self.setPosition(engine::moveTowards(self.position(), goal->position(), speed * dt));
}

void WayPoints::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& hit = other.object();
  if (hit.compareTag(launch::tags::Waypoints)) {
    const bool passed = std::any_of(coverdWayPoints.begin(), coverdWayPoints.end(),
                                    [&](const engine::Ref<engine::SceneObject>& w) { return w.get() == &hit; });
    if (!passed) {
      coverdWayPoints.emplace_back(&hit);
      ChangeTarget();
    }
  }
  if (hit.compareTag(launch::tags::Player) && callOnce) {
    move = false;
    callOnce = false;
    if (rb) rb->isKinematic = true;
  }
}

void WayPoints::ChangeTarget() {
  currentTargetIndex += 1;
  if (currentTargetIndex >= static_cast<int>(wayPoints.size())) {
    currentTargetIndex = 0;
    setEnabled(false);
    invoke("DelayInClearList", 1);
  }
  // After the last waypoint this is already the first one again, ready for the next lap.
  currentTarget = wayPoint(currentTargetIndex);
}

void WayPoints::DelayInClearList() { coverdWayPoints.clear(); }

}  // namespace common
