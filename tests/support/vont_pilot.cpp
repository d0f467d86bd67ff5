#include "tests/support/vont_pilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace vont_pilot {

using engine::vec3;

namespace {

vec3 flat(vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : vec3(0);
}

}  // namespace

float turnAngle(vec3 heading, vec3 towards) {
  const vec3 a = flat(heading), b = flat(towards);
  if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return 0;
  const vec3 right(a.z, 0, -a.x);
  return glm::degrees(std::atan2(glm::dot(b, right), glm::dot(b, a)));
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
    c.pitch = speed > 30 ? -0.6f : 0.0f;
    c.throttle = 1;
  } else {
    const float bankRight = -glm::degrees(std::asin(std::clamp(glm::dot(o.right(), engine::kUp), -1.0f, 1.0f)));
    // A goal abeam and close would only be circled: straighten out and come round wider.
    const float distance = glm::length(vec3(goal.point.x - pos.x, 0, goal.point.z - pos.z));
    const bool circling = std::abs(turn) > 75 && distance < 1.2f * speed * speed / (9.81f * std::tan(glm::radians(goal.maxBank)));
    const float wantBank = circling ? std::copysign(8.0f, turn) : std::clamp(turn * 1.5f, -goal.maxBank, goal.maxBank);
    c.roll = std::clamp((wantBank - bankRight) / 25.0f, -1.0f, 1.0f);
    const float climb = std::clamp((goal.point.y - pos.y) * 0.35f, -goal.maxSink, goal.maxClimb);
    c.pitch = std::clamp((velocity.y - climb) * 0.1f - std::abs(bankRight) / 150.0f, -0.7f, 0.7f);
    c.throttle = std::clamp(0.55f + (goal.speed - speed) * 0.08f, 0.1f, 1.0f);
  }
  const float gap = c.throttle - plane.throttle;
  c.throttleAxis = std::abs(gap) < 0.03f ? 0.0f : std::clamp(gap * 4, -1.0f, 1.0f);
  return c;
}

engine::vec2 joystickFor(vec3 direction, vec3 cameraForward) {
  const vec3 d = flat(direction);
  vec3 f = flat(cameraForward);
  if (glm::length(f) < 0.5f) f = engine::kForward;
  const vec3 r(f.z, 0, -f.x);
  return {glm::dot(d, r), glm::dot(d, f)};
}

}  // namespace vont_pilot
