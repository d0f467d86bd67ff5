/*
 * Rebuilds the camera's rotation and position every late frame from a yaw and a pitch, both seeded
 * from the object's own rotation on the first frame.
 */
#include "game/common/orbit_cam_simple.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"

namespace common {

ENGINE_REGISTER(OrbitCam_Simple, engine::Behaviour, "OrbitCam_Simple") {
  type.field("target", &OrbitCam_Simple::target)
      .field("distance", &OrbitCam_Simple::distance)
      .field("xSpeed", &OrbitCam_Simple::xSpeed)
      .field("ySpeed", &OrbitCam_Simple::ySpeed)
      .field("yMinLimit", &OrbitCam_Simple::yMinLimit)
      .field("yMaxLimit", &OrbitCam_Simple::yMaxLimit)
      .field("x", &OrbitCam_Simple::x)
      .field("y", &OrbitCam_Simple::y);
}

float OrbitCam_Simple::clampAngle(float angle, float min, float max) {
  // At most one turn is added or taken off: 370 becomes 10, while 350 is left alone and clamps to
  // 80 under the default limits.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void OrbitCam_Simple::onFirstFrame() {
  engine::vec3 e = object().eulerAngles();
  x = e.y;
  y = e.x;
  // A body on the camera must not be spun by the physics while it orbits.
  if (auto* body = object().get<engine::Rigidbody>()) body->setFreezeRotation(true);
}

void OrbitCam_Simple::onLateFrame() {
  if (!target) return;
  x += engine::VirtualInput::get().axis("Mouse X") * xSpeed * world().time.deltaTime;
  // Clamped every frame, so a seeded pitch out of range or limits changed later take effect here.
  y = clampAngle(y, yMinLimit, yMaxLimit);
  engine::quat rotation = engine::fromEuler({y, x, 0});
  object().setRotation(rotation);
  // The offset is turned by the same rotation, which keeps the target on the camera's own z axis.
  object().setPosition(target->position() + rotation * engine::vec3(0, 0, -distance));
}

}  // namespace common
