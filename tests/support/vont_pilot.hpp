#pragma once
// Control laws for the playthrough autopilot: what a player would do with the
// stick to fly a plane to a point, to walk the robot towards a point whatever
// the camera's view, and to face a target. They only compute inputs; the
// autopilot writes them to the virtual axes the kits read.

#include <set>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {
class AeroplaneController;
}

namespace vont_pilot {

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

// Signed horizontal angle in degrees from `heading` to `towards` (positive: to the right).
float turnAngle(engine::vec3 heading, engine::vec3 towards);

// On the ground: full throttle, the nose wheel holding the heading to the goal,
// the nose raised once fast enough. In the air: banks towards the goal and
// holds the climb rate that brings it to the goal's height.
PlaneControls flyTowards(const kits::AeroplaneController& plane, const FlightGoal& goal);

// The robot's joystick ("Horizontal", "Vertical") for walking in world
// direction `direction` (flattened) seen from a camera looking along
// `cameraForward`.
engine::vec2 joystickFor(engine::vec3 direction, engine::vec3 cameraForward);

}  // namespace vont_pilot

namespace vont_test {
class Playthrough;
}

namespace vont_pilot {

// The level skills beyond the playthrough's built-in autopilot, as its Pilot:
// - follows an objective's guide route (a "WaypointPath" among its children) in
//   the car, on the bike or on foot, leaving the last stretch to the built-in
//   autopilot;
// - flies the plane: through the active ring, then down the approach lights
//   (the landing objective's children without a trigger) onto the landing zone;
// - shoots: turns the robot to the nearest live target of the active objective,
//   taps the shooting-mode button when it shows, then swipes to face the target
//   and holds fire (missiles too when the missile button shows).
// Only virtual axes, held buttons and taps on UI buttons.
class LevelPilot {
 public:
  bool operator()(vont_test::Playthrough& play, std::set<std::string>& buttons);

 private:
  bool followRoute(vont_test::Playthrough& play, engine::SceneObject& player);
  bool fly(vont_test::Playthrough& play, engine::SceneObject& plane);
  bool shoot(vont_test::Playthrough& play, engine::SceneObject& robot, std::set<std::string>& buttons);
  // Drags a finger across the swipe area `area` by `dx` pixels this frame.
  void swipe(vont_test::Playthrough& play, engine::SceneObject* area, float dx);

  int objective_ = -1;         // the objective the state below belongs to
  size_t routeIndex_ = 0;      // next route point
  engine::vec3 routeFrom_{0};  // where the leg to it starts
  size_t approachIndex_ = 0;
  int stuckFrames_ = 0;
  double reverseUntil_ = -1;
  double nextMissile_ = 0;
  bool swiping_ = false;  // the swiping finger is down
  bool swiped_ = false;   // it moved (or stayed) on purpose this frame
  engine::vec2 swipeAt_{0};
};

}  // namespace vont_pilot
