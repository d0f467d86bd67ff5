/*
 * Polls a fixed list of traffic cars every frame and times how long each has been out of service.
 * Once a car's wait is over, onFrame asks bringBack to restore it, and a refusal leaves the timer
 * running so that the next frame tries again. Hidden cars are moved to a free waypoint, while
 * visible ones resume where they stand.
 */
#include "game/vont/free_roam/traffic_return.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/vont/free_roam/car_damage.hpp"
#include "game/vont/vont_way_points.hpp"
#include "kits/common/active_player.hpp"

namespace vont {

ENGINE_REGISTER(TrafficReturn, engine::Behaviour, "TrafficReturn") {
  type.field("returnAfter", &TrafficReturn::returnAfter)
      .field("unseenDistance", &TrafficReturn::unseenDistance)
      .field("carHealth", &TrafficReturn::carHealth);
}

// The list is built once; a car added below this object later is not watched.
void TrafficReturn::onFirstFrame() {
  for (auto* driver : object().getAllInChildren<Vont_WayPoints>(true)) cars_.push_back({&driver->object(), -1});
}

bool TrafficReturn::inService(const engine::SceneObject& car, const Vont_WayPoints& driver) const {
  return car.activeSelf() && driver.enabled() && driver.move;
}

bool TrafficReturn::farFromPlayer(engine::vec3 at) const {
  engine::SceneObject* player = kits::findActivePlayer(world());
  // Without an active player every place counts as far enough away.
  return !player || glm::distance(player->position(), at) >= unseenDistance;
}

bool TrafficReturn::clearOfCars(engine::vec3 at, const engine::SceneObject& self) const {
  // Inactive cars are ignored, so one parked out of sight blocks no waypoint.
  for (const Watched& w : cars_)
    if (w.car && w.car.get() != &self && w.car->activeSelf() && glm::distance(w.car->position(), at) < kCarGap)
      return false;
  return true;
}

void TrafficReturn::onFrame() {
  const double now = world().time.time;
  for (Watched& w : cars_) {
    engine::SceneObject* car = w.car.get();
    auto* driver = car ? car->get<Vont_WayPoints>() : nullptr;
    if (!driver) continue;
    if (inService(*car, *driver)) {
      w.outSince = -1;
      continue;
    }
    if (w.outSince < 0) w.outSince = now;
    // A car first seen out at time 100 with returnAfter 5 is tried from 105 on. The timer resets
    // only on success.
    if (now - w.outSince < returnAfter || !bringBack(*car, *driver)) continue;
    w.outSince = -1;
    ++returned_;
  }
}

bool TrafficReturn::bringBack(engine::SceneObject& car, Vont_WayPoints& driver) {
  const int n = static_cast<int>(driver.wayPoints.size());
  if (!car.activeSelf()) {
    // Destroyed: back on the loop at a waypoint the player cannot see, heading for the next.
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* from = driver.wayPoints[static_cast<size_t>(i)].get();
      // The loop wraps: with 4 waypoints, a car starting at index 3 heads for index 0.
      engine::SceneObject* to = driver.wayPoints[static_cast<size_t>((i + 1) % n)].get();
      if (!from || !to || !farFromPlayer(from->position())) continue;
      engine::vec3 along = to->position() - from->position();
      along.y = 0;
      // Waypoints that coincide on the ground plane give no direction to normalise. This also
      // rules out a loop of one waypoint.
      if (glm::length(along) < 1e-3f) continue;
      along = glm::normalize(along);
      const engine::vec3 start = from->position() + along * kPastWaypoint;
      if (!clearOfCars(start, car)) continue;
      car.setPositionAndRotation(start, engine::lookRotation(along));
      driver.currentTargetIndex = (i + 1) % n;
      driver.currentTarget = to;
      driver.coverdWayPoints.clear();
      if (auto* damage = car.get<CarDamage>()) {
        damage->health = carHealth;
        damage->dead = false;
      }
      // Shown only after its place, route and health are set, so it does not appear at its old
      // spot.
      car.setActive(true);
      driver.move = true;
      driver.callOnce = true;
      driver.setEnabled(true);
      return true;
    }
    return false;
  }
  // Stopped by the player: drives on once the player has gone.
  if (!driver.move && !farFromPlayer(car.position())) return false;
  driver.coverdWayPoints.clear();
  driver.move = true;
  driver.callOnce = true;
  driver.setEnabled(true);
  return true;
}

}  // namespace vont
