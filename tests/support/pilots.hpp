#pragma once
// Skills beyond the playthrough's built-in autopilot, for any game whose levels
// are built from the shared mission pieces: following an objective's guide
// route, flying a ring course and landing. Each writes only virtual axes; each
// reads the active objective and player from the Playthrough's Level.

#include <set>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "tests/support/playthrough.hpp"

namespace kits {
class AeroplaneController;
}

namespace playtest {

// The stick that asks a plane's AeroplaneUserControl4Axis for a climb of `degrees`
// (negative: a descent) and for a bank of `degrees` (positive: right wing down):
// the stick asks for attitudes, as far as it is moved.
float stickForClimb(const engine::SceneObject& plane, float degrees);
float stickForBank(const engine::SceneObject& plane, float degrees);

// The plane's stick and throttle: roll and pitch as the "Horizontal" and
// "Vertical" axes (positive pitch pushes the nose down), and the throttle the
// plane should reach (0..1); throttleAxis is the "Throttle" axis that moves the
// plane's throttle towards it.
struct PlaneControls {
  float roll = 0;
  float pitch = 0;
  float throttle = 0;
  float throttleAxis = 0;
};

struct FlightGoal {
  engine::vec3 point{0};  // where to go; its height is the height to fly at
  float speed = 45;       // airspeed to hold, m/s
  float maxBank = 55;     // degrees
  float maxClimb = 7;     // m/s up
  float maxSink = 5;      // m/s down
};

// On the ground: full throttle, the nose wheel holding the heading to the goal,
// the nose raised once fast enough. In the air: asks for a bank towards the
// goal and for the climb that brings it to the goal's height.
PlaneControls flyTowards(const kits::AeroplaneController& plane, const FlightGoal& goal);

// Follows the active objective's guide route (a "WaypointPath" among its
// children) in the car, on the bike or on foot, and leaves the last stretch to
// the built-in autopilot. Returns false when the objective has no route (left).
class RoutePilot {
 public:
  // A new objective: its route starts over from where the player stands.
  void restart(engine::vec3 from) {
    index_ = 0;
    from_ = from;
  }
  bool operator()(Playthrough& play, engine::SceneObject& player);

 private:
  size_t index_ = 0;      // next route point
  engine::vec3 from_{0};  // where the leg to it starts
  int stuckFrames_ = 0;
  double reverseUntil_ = -1;
};

// Flies the plane through the active objective's rings (tag "Rings"), then down
// the approach lights (the landing objective's children without a trigger, in
// order) onto the landing zone, with flyTowards.
class ApproachPilot {
 public:
  void restart() { leg_ = 0; }
  bool operator()(Playthrough& play, engine::SceneObject& plane);

 private:
  size_t leg_ = 0;  // 0: out to the gate on the extended centre line, 1: down the line
};

// A second plane pilot, with its own control law: off along the runway, through
// the active objective's rings in order with banked turns, then down to
// `landingHeight` above the landing zone (what follows the rings in the
// objective). Returns false for any other vehicle.
class RingCoursePilot {
 public:
  // Height above the landing zone's floor the pilot descends to (the zone counts below its top).
  float landingHeight = 5;
  float maxBank = 60, maxClimb = 12, maxDescent = 10;

  bool operator()(Playthrough& play, engine::SceneObject& player);

 private:
  // The first ring of the objective not yet passed: a passed ring goes inactive; the next
  // one shows a second later, so a ring never seen active is still ahead.
  bool nextRing(engine::SceneObject& objective, engine::vec3& out);

  std::set<std::string> seen_;
};

}  // namespace playtest
