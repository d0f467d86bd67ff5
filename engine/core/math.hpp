#pragma once
// Math vocabulary. Coordinates are left-handed: Y up, +Z forward, +X right,
// metres. Angles are degrees unless a name says radians. Euler angles are
// (x pitch, y yaw, z roll), applied Z first, then X, then Y; read back in [0, 360).
// Positive pitch turns the nose down; positive yaw turns right seen from above.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};

quat fromEuler(vec3 degrees);
vec3 toEuler(const quat& q);  // each angle in [0, 360)
quat lookRotation(vec3 forward, vec3 up = kUp);

float wrapDegrees(float degrees);  // into [0, 360)
float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(vec3 current, vec3 target, float maxDelta);
float lerpAngle(float a, float b, float t);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float inverseLerp(float a, float b, float value);
quat rotateTowards(const quat& from, const quat& to, float maxDegrees);
float angleBetween(const quat& a, const quat& b);      // degrees
float angleBetween(vec3 a, vec3 b);                    // degrees, 0..180
float signedAngle(vec3 from, vec3 to, vec3 axis);      // degrees, -180..180

}  // namespace engine
