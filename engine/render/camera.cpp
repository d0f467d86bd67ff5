/*
 * Registers the camera's fields under their scene names and turns its pose and lens settings into
 * matrices. A world point goes through view, projection and viewport in turn to become a screen
 * position.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace engine {

ENGINE_ENUM(ClearFlags, {{"skybox", ClearFlags::skybox},
                         {"solidColor", ClearFlags::solidColor},
                         {"depthOnly", ClearFlags::depthOnly},
                         {"nothing", ClearFlags::nothing}});

ENGINE_REGISTER(Camera, Behaviour, "Camera") {
  type.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("viewport", &Camera::viewport)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize);
}

// Built from position and rotation alone, so the object's scale does not affect the view.
mat4 Camera::viewMatrix() const {
  const SceneObject& o = object();
  mat4 pose = glm::translate(mat4(1), o.position()) * glm::mat4_cast(o.rotation());
  return glm::inverse(pose);
}

mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic) {
    // Size 5 at aspect 2 shows 20 metres across and 10 up.
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

ScreenPoint Camera::worldToScreenPoint(vec3 world, vec2 screen) const {
  const vec2 origin = vec2(viewport.x, viewport.y) * screen;  // bottom left of the viewport
  const vec2 size = vec2(viewport.z, viewport.w) * screen;
  // A viewport without height would otherwise divide by zero.
  const float aspect = size.y > 0 ? size.x / size.y : 1;
  const vec4 clip = projectionMatrix(aspect) * viewMatrix() * vec4(world, 1);
  // The perspective divide by the depth; a point in the camera's plane keeps its sign far out.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : (clip.w < 0 ? -1e-6f : 1e-6f);
  const vec2 ndc = vec2(clip.x, clip.y) / w;
  // Maps -1..1 onto the viewport. With viewport (0.5, 0, 0.5, 1) on 800 x 600, ndc (0, 0.5) lands
  // at (600, 450), which the flip below turns into (600, 150).
  const vec2 fromBottomLeft = origin + (ndc + 1.0f) * 0.5f * size;
  ScreenPoint p;
  p.pixels = {fromBottomLeft.x, screen.y - fromBottomLeft.y};
  // Measured in world units, because `clip.w` is 1 for every point in an orthographic view.
  p.depth = glm::dot(world - object().position(), object().forward());
  return p;
}

}  // namespace engine
