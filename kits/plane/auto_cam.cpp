#include "kits/plane/auto_cam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/common/follow_math.hpp"

namespace kits {

namespace {
// `forward` tilted towards the horizontal until it climbs or dives at most `degrees`.
engine::vec3 limitPitch(engine::vec3 forward, float degrees) {
  const engine::vec3 flat(forward.x, 0, forward.z);
  const float length = glm::length(flat);
  if (length < 1e-4f) return forward;  // straight up or down: no way to tell which way is ahead
  const float pitch = std::atan2(forward.y, length);
  const float limit = glm::radians(std::clamp(degrees, 0.0f, 90.0f));
  if (std::abs(pitch) <= limit) return forward;
  const float kept = std::copysign(limit, pitch);
  return flat / length * std::cos(kept) + engine::kUp * std::sin(kept);
}
}  // namespace

void AutoCam::setTarget(engine::SceneObject* newTarget) {
  target = newTarget;
  placed_ = false;
}

void AutoCam::onFirstFrame() { placed_ = false; }

void AutoCam::onLateFrame() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float dt = world().time.deltaTime;
  engine::SceneObject& rig = object();
  // Face the way the target travels when it is moving fast, else its nose.
  engine::vec3 forward = t->forward();
  if (followVelocity)
    if (auto* rb = t->getInParent<engine::Rigidbody>(); rb && glm::length(rb->velocity()) > 8)
      forward = glm::normalize(rb->velocity());
  forward = limitPitch(forward, maxPitch);
  // While the target spins fast (a tight turn on the ground) hold the view.
  const float turnRate = dt > 0 ? engine::angleBetween(forward, lastForward_) / dt : 0;
  lastForward_ = forward;
  if (!placed_) {
    follow_ = t->position();
    heading_ = engine::lookRotation(forward);
    placed_ = true;
  }
  follow_ = glm::mix(follow_, t->position(), easeFactor(moveSpeed * 4, dt));
  if (turnRate < spinTurnLimit || !followVelocity) {
    const engine::vec3 up = glm::normalize(glm::mix(engine::kUp, t->up(), rollSpeed));
    heading_ = glm::slerp(heading_, engine::lookRotation(forward, up), easeFactor(turnSpeed, dt));
  }
  // A child pivot holds the camera behind and above; without one the rig
  // itself is the camera.
  if (rig.childCount() > 0) {
    rig.setPositionAndRotation(follow_, heading_);
  } else {
    const engine::vec3 up = heading_ * engine::kUp;
    rig.setPosition(follow_ - heading_ * engine::kForward * distance + up * height);
    rig.lookAt(t->position() + up * (height * 0.3f), up);
  }
}

ENGINE_REGISTER(AutoCam, engine::Behaviour, "AutoCam") {
  type.field("target", &AutoCam::target)
      .field("moveSpeed", &AutoCam::moveSpeed)
      .field("turnSpeed", &AutoCam::turnSpeed)
      .field("rollSpeed", &AutoCam::rollSpeed)
      .field("distance", &AutoCam::distance)
      .field("height", &AutoCam::height)
      .field("followVelocity", &AutoCam::followVelocity)
      .field("spinTurnLimit", &AutoCam::spinTurnLimit)
      .field("maxPitch", &AutoCam::maxPitch);
}

}  // namespace kits
