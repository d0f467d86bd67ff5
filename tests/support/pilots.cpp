#include "tests/support/pilots.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "kits/waypoints/waypoint_path.hpp"

namespace playtest {

using engine::vec3;

namespace {

vec3 flat(vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : vec3(0);
}

bool hasTrigger(const engine::SceneObject& o) {
  for (auto* c : o.getAllInChildren<engine::Collider>())
    if (c->isTrigger) return true;
  return false;
}

bool isRing(const engine::SceneObject& o) { return o.compareTag(launch::tags::Rings); }

constexpr std::string_view kRings[] = {launch::tags::Rings};

}  // namespace

float stickForClimb(const engine::SceneObject& plane, float degrees) {
  const auto* control = plane.get<kits::AeroplaneUserControl4Axis>();
  const float up = control ? control->maxClimb : 15, down = control ? control->maxDive : 20;
  return std::clamp(degrees > 0 ? -degrees / up : -degrees / down, -1.0f, 1.0f);  // positive pushes the nose down
}

float stickForBank(const engine::SceneObject& plane, float degrees) {
  const auto* control = plane.get<kits::AeroplaneUserControl4Axis>();
  return std::clamp(degrees / (control ? control->maxBank : 45), -1.0f, 1.0f);
}

PlaneControls flyTowards(const kits::AeroplaneController& plane, const FlightGoal& goal) {
  PlaneControls c;
  const engine::SceneObject& o = plane.object();
  const engine::Rigidbody* body = plane.rigidbody.get();
  const vec3 pos = o.position();
  const vec3 velocity = body ? body->velocity() : vec3(0);
  const float speed = plane.forwardSpeed();
  const vec3 heading = glm::length(flat(velocity)) > 0.5f && speed > 8 ? velocity : o.forward();
  const float turn = turnAngle(heading, goal.point - pos);

  if (plane.grounded() && speed < 34) {
    // Take-off roll: the nose wheel follows "Horizontal" when there is no yaw.
    c.roll = std::clamp(turn / 5.0f, -1.0f, 1.0f);
    c.pitch = speed > 30 ? -1.0f : 0.0f;
    c.throttle = 1;
  } else {
    // A goal abeam and close would only be circled: straighten out and come round wider.
    const float distance = glm::length(vec3(goal.point.x - pos.x, 0, goal.point.z - pos.z));
    const bool circling =
        std::abs(turn) > 75 && distance < 1.2f * speed * speed / (9.81f * std::tan(glm::radians(goal.maxBank)));
    const float wantBank = circling ? std::copysign(8.0f, turn) : std::clamp(turn * 1.5f, -goal.maxBank, goal.maxBank);
    c.roll = stickForBank(o, wantBank);
    const float climb = std::clamp((goal.point.y - pos.y) * 0.35f, -goal.maxSink, goal.maxClimb);
    c.pitch = stickForClimb(o, glm::degrees(std::asin(std::clamp(climb / std::max(10.0f, speed), -1.0f, 1.0f))));
    c.throttle = std::clamp(0.55f + (goal.speed - speed) * 0.08f, 0.1f, 1.0f);
  }
  const float gap = c.throttle - plane.throttle;
  c.throttleAxis = std::abs(gap) < 0.03f ? 0.0f : std::clamp(gap * 4, -1.0f, 1.0f);
  return c;
}

// ---------------------------------------------------------------- route

bool RoutePilot::operator()(Playthrough& play, engine::SceneObject& p) {
  engine::SceneObject* objective = play.level().objective();
  const kits::WaypointPath* path = nullptr;
  for (size_t i = 0; i < objective->childCount() && !path; ++i) path = objective->child(i)->get<kits::WaypointPath>();
  if (!path) return false;
  const bool robot = vehicleOf(p) == Vehicle::robot;
  const size_t n = path->count();
  while (index_ < n && flatDistance(p.position(), path->point(index_)) < (robot ? 1.5f : 7.0f))
    from_ = path->point(index_++);
  if (index_ >= n) return false;
  const vec3 target = path->point(index_);
  // Steer for a point 12 m ahead on the leg from the last point to the next, so the car holds its lane.
  vec3 leg = target - from_;
  leg.y = 0;
  const float legLength = glm::length(leg);
  vec3 carrot = target;
  if (legLength > 1) {
    const vec3 d = leg / legLength;
    const float at = std::clamp(glm::dot(p.position() - from_, d) + 12.0f, 0.0f, legLength);
    carrot = from_ + d * at;
  }
  auto& in = engine::VirtualInput::get();

  if (robot) {
    const engine::vec2 stick = joystickFor(target - p.position(), cameraForward(p));
    in.setAxis("Horizontal", stick.x);
    in.setAxis("Vertical", stick.y);
    return true;
  }
  const auto* car = p.get<kits::CarController>();
  const auto* bike = p.get<kits::BikeController>();
  if (!car && !bike) return false;
  const float kmh = car ? car->speed() : bike->speed();
  const float error = turnAngle(p.forward(), carrot - p.position());
  const double now = play.now();
  if (now < reverseUntil_) {
    in.setAxis("Vertical", -1);
    in.setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
    return true;
  }
  if (std::abs(kmh) < 1.5f) {
    if (++stuckFrames_ > static_cast<int>(2.5f / play.world().time.unscaledDeltaTime)) {
      stuckFrames_ = 0;
      reverseUntil_ = now + 1.2;
    }
  } else {
    stuckFrames_ = 0;
  }
  // Slow down before a corner: how far the road turns at the next point.
  const float distance = flatDistance(p.position(), target);
  float corner = 0;
  if (index_ + 1 < n) corner = std::abs(turnAngle(target - p.position(), path->point(index_ + 1) - target));
  float wanted = 45;
  if (corner > 40) wanted = std::min(wanted, 16 + distance * 1.2f);
  if (std::abs(error) > 35) wanted = std::min(wanted, 16.0f);
  in.setAxis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
  in.setAxis("Vertical", kmh < wanted - 2 ? 1.0f : kmh > wanted + 6 ? -1.0f : 0.0f);
  return true;
}

// ---------------------------------------------------------------- rings, approach and landing

bool ApproachPilot::operator()(Playthrough& play, engine::SceneObject& p) {
  engine::SceneObject* objective = play.level().objective();
  const auto* plane = p.get<kits::AeroplaneController>();
  if (!plane) return false;
  FlightGoal goal;
  std::vector<engine::SceneObject*> rings, course;
  collectTagged(objective, kRings, rings);
  collectTagged(objective, kRings, course, true);
  if (!course.empty()) {
    // The course's first ring left (passed rings are removed; the next one shows a second after
    // the last): the active ring, or the one about to show.
    goal.point = rings.empty() ? course.front()->position() : nearest(rings, p.position())->position();
  } else {
    // Landing: down the approach lights, then low and slow over the zone (the lights are the
    // landing objective's children without a trigger, in order).
    std::vector<vec3> lights;
    engine::SceneObject* zone = nullptr;
    for (size_t i = 0; i < objective->childCount(); ++i) {
      engine::SceneObject* c = objective->child(i);
      if (hasTrigger(*c))
        zone = c;
      else
        for (size_t k = 0; k < c->childCount(); ++k) lights.push_back(c->child(k)->position());
    }
    const vec3 centre = zone ? zone->position() : objective->position();
    goal.speed = 36;
    goal.maxSink = 4;
    std::vector<vec3> glide = lights;
    glide.push_back(vec3(centre.x, 3, centre.z));
    const vec3 a = glide.front();
    vec3 dir = centre - a;
    dir.y = 0;
    dir = glm::length(dir) > 1 ? glm::normalize(dir) : engine::kForward;
    // First to a gate far out on the extended centre line, then along the line (aiming far enough
    // ahead that the turn onto it is flown, not circled: past 1.2 turn radii), stepping down with
    // the lights only once on the line. Past the zone: round to the gate again.
    goal.maxBank = 40;
    const float radius = goal.speed * goal.speed / (9.81f * std::tan(glm::radians(goal.maxBank)));
    const vec3 gate = a - dir * 500.0f;
    const vec3 rel = p.position() - a;
    const float along = glm::dot(rel, dir);
    const float wide = std::abs(rel.x * dir.z - rel.z * dir.x);
    const float zoneEnd = glm::dot(centre - a, dir) + 60;
    if (leg_ == 0 && flatDistance(p.position(), gate) < 150) leg_ = 1;
    if (leg_ == 1 && along > zoneEnd) leg_ = 0;
    if (leg_ == 0) {
      goal.point = gate;
      goal.point.y = a.y;
    } else {
      const float ahead = along + 1.3f * radius;
      goal.point = a + dir * ahead;
      goal.point.y = ahead < 0 || wide > 25 ? a.y : 3;
      for (size_t k = 0; k + 1 < glide.size() && wide <= 25; ++k) {
        const float s0 = glm::dot(glide[k] - a, dir), s1 = glm::dot(glide[k + 1] - a, dir);
        if (ahead >= s0 && ahead < s1)
          goal.point.y = glide[k].y + (glide[k + 1].y - glide[k].y) * (ahead - s0) / (s1 - s0);
      }
    }
  }
  const PlaneControls c = flyTowards(*plane, goal);
  auto& in = engine::VirtualInput::get();
  in.setAxis("Horizontal", c.roll);
  in.setAxis("Vertical", c.pitch);
  in.setAxis("Throttle", c.throttleAxis);
  return true;
}

namespace {

// What follows the rings inside the objective (the landing zone), else the objective itself.
engine::SceneObject& landingZone(engine::SceneObject& objective) {
  for (size_t i = 0; i < objective.childCount(); ++i)
    if (engine::SceneObject* c = objective.child(i); c && !isRing(*c)) return *c;
  return objective;
}

// No ring of the objective shows any more: the plane is coming in to land.
bool landing(const engine::SceneObject& objective) {
  for (size_t i = 0; i < objective.childCount(); ++i)
    if (isRing(*objective.child(i)) && objective.child(i)->activeSelf()) return false;
  return true;
}

}  // namespace

bool RingCoursePilot::operator()(Playthrough& play, engine::SceneObject& p) {
  if (vehicleOf(p) != Vehicle::plane) return false;
  engine::SceneObject* objective = play.level().objective();
  auto* plane = p.get<kits::AeroplaneController>();
  auto* body = p.get<engine::Rigidbody>();
  if (!plane || !body || !objective) return true;
  auto& in = engine::VirtualInput::get();
  in.setAxis("Throttle", 1);

  vec3 target;
  if (!nextRing(*objective, target)) {  // the rings are done: down into the landing zone
    target = landingZone(*objective).position();
    target.y += landingHeight;
  }
  const vec3 pos = p.position();
  const vec3 to = target - pos;
  const float flatTo = std::max(1.0f, std::hypot(to.x, to.z));
  const float error = turnTo(headingOf(p.forward()), headingOf(to));

  if (plane->grounded()) {  // the take-off run: straight down the runway, nose up at speed
    in.setAxis("Yaw", std::clamp(error / 30.0f, -1.0f, 1.0f));
    in.setAxis("Vertical", plane->forwardSpeed() > 28 ? -1.0f : 0.0f);
    return true;
  }
  // Climb or descend along the line to the target; positive "Vertical" pushes the nose down.
  // The line to the target, steepened when far so the height is won early.
  // Coming in to land: straight down the line, throttled back on the final stretch.
  const bool down = landing(*objective);
  float pathWanted =
      std::clamp(glm::degrees(std::atan2(to.y, down ? flatTo : std::min(flatTo, 120.0f))), -maxDescent, maxClimb);
  // Keep clear of the ground (and the roofs) until the final stretch.
  if (const float agl = plane->altitude(); agl < 15 && !(down && flatTo < 150))
    pathWanted = std::max(pathWanted, (15 - agl) * 0.8f);
  if (down && flatTo < 300 && plane->forwardSpeed() > 45) in.setAxis("Throttle", -1);
  in.setAxis("Vertical", stickForClimb(p, pathWanted));
  // Bank into the turn, less while below the wanted path or slow; the rudder helps a little.
  const vec3 v = body->velocity();
  const float path = glm::degrees(std::asin(std::clamp(v.y / std::max(1.0f, glm::length(v)), -1.0f, 1.0f)));
  const float sinking = std::clamp((pathWanted - path) / 15.0f, 0.0f, 0.7f);
  const float slow = std::clamp((plane->forwardSpeed() - 25.0f) / 15.0f, 0.2f, 1.0f);
  const float limit = maxBank * (1 - sinking) * slow;
  in.setAxis("Horizontal", stickForBank(p, std::clamp(error * 1.2f, -limit, limit)));
  in.setAxis("Yaw", std::clamp(error / 30.0f, -0.5f, 0.5f));
  return true;
}

bool RingCoursePilot::nextRing(engine::SceneObject& objective, vec3& out) {
  for (size_t i = 0; i < objective.childCount(); ++i) {
    engine::SceneObject* r = objective.child(i);
    if (!r || !isRing(*r)) continue;
    const std::string key = objective.name + "/" + r->name;
    if (r->activeSelf()) {
      seen_.insert(key);
    } else if (seen_.count(key)) {
      continue;
    }
    out = r->position();
    return true;
  }
  return false;
}

}  // namespace playtest
