#pragma once
// Control laws for the playthrough autopilot: what a player would do with the
// stick to fly a plane to a point, to walk the robot towards a point whatever
// the camera's view, and to face a target. They only compute inputs; the
// autopilot writes them to the virtual axes the kits read.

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
