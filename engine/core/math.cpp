/*
 * Rotation, easing and angle helpers built on glm. Conversions between Euler angles and
 * quaternions share one order, yaw times pitch times roll, so a change to one side needs the same
 * change in the other. Inputs to inverse trigonometry are clamped, because rounding slightly past
 * 1 would give NaN.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

quat fromEuler(vec3 d) {
  vec3 r = glm::radians(d);
  quat qx = glm::angleAxis(r.x, kRight);
  quat qy = glm::angleAxis(r.y, kUp);
  quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

float wrapDegrees(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added, which would fall
  // outside the range.
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

vec3 toEuler(const quat& q) {
  // For R = Ry * Rx * Rz: m[col][row]; row 1 col 2 is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  vec3 deg = glm::degrees(vec3(x, y, z));
  return {wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z)};
}

quat lookRotation(vec3 forward, vec3 up) {
  if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
  vec3 f = glm::normalize(forward);
  vec3 r = glm::cross(up, f);
  // With forward parallel to up the cross product vanishes, so another up is used: -Z when looking
  // up, +Z when looking down. Right comes out as +X in both cases.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, -1) * glm::sign(f.y), f);
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

vec3 moveTowards(vec3 current, vec3 target, float maxDelta) {
  vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

float lerpAngle(float a, float b, float t) {
  // Takes the short way round: from 350 to 10, wrapping -340 gives 20, so halfway is 360. The
  // result itself is not wrapped.
  float delta = wrapDegrees(b - a);
  if (delta > 180) delta -= 360;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True once the step has reached or passed the target from the side it started on, so it lands
  // there instead of oscillating.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

float inverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

float angleBetween(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

quat rotateTowards(const quat& from, const quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  // With 90 degrees to go and a limit of 30, this slerps a third of the way.
  return glm::slerp(from, to, maxDegrees / angle);
}

float angleBetween(vec3 a, vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

float signedAngle(vec3 from, vec3 to, vec3 axis) {
  float angle = angleBetween(from, to);
  // Forward to right about up crosses to +Y, giving +90; the reverse gives -90.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return angle * sign;
}

}  // namespace engine
