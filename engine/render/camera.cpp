#include "engine/render/camera.hpp"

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

mat4 Camera::viewMatrix() const {
  const SceneObject& o = object();
  mat4 pose = glm::translate(mat4(1), o.position()) * glm::mat4_cast(o.rotation());
  return glm::inverse(pose);
}

mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace engine
