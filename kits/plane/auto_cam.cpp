#include "kits/plane/auto_cam.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void AutoCam::setTarget(engine::SceneObject* newTarget) {
  target = newTarget;
  placed_ = false;
}
void AutoCam::onFirstFrame() {}
void AutoCam::onLateFrame() {}

ENGINE_REGISTER(AutoCam, engine::Behaviour, "AutoCam") {
  type.field("target", &AutoCam::target)
      .field("moveSpeed", &AutoCam::moveSpeed)
      .field("turnSpeed", &AutoCam::turnSpeed)
      .field("rollSpeed", &AutoCam::rollSpeed)
      .field("distance", &AutoCam::distance)
      .field("height", &AutoCam::height)
      .field("followVelocity", &AutoCam::followVelocity)
      .field("spinTurnLimit", &AutoCam::spinTurnLimit);
}

}  // namespace kits
