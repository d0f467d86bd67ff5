/*
 * Turns finger drags into yaw on one object and pitch on another. The angles accumulate in orbitX
 * and orbitY, which the first frame must seed from the objects, because each drag writes the
 * totals and not just the change.
 */
#include "game/orvex/player/orvex_touch_aim.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_TouchAim, engine::Behaviour, "Orvex_TouchAim") {
  using A = Orvex_TouchAim;
  type.field("objectToRotateH", &A::objectToRotateH)
      .field("objectToRotateV", &A::objectToRotateV)
      .field("orbitX", &A::orbitX)
      .field("orbitY", &A::orbitY)
      .field("minOrbitY", &A::minOrbitY)
      .field("maxOrbitY", &A::maxOrbitY)
      .field("smoothing", &A::smoothing)
      .field("orbitRotationH", &A::orbitRotationH)
      .field("orbitRotationV", &A::orbitRotationV);
}

void Orvex_TouchAim::onFirstFrame() {
  world().time.targetFrameRate = kFrameRate;
  if (objectToRotateH) orbitX = objectToRotateH->localEulerAngles().y;
  if (objectToRotateV) {
    // Read back in 0..360; a rig looking a little up (350) starts at -10, not
    // at 350, so the first drag does not throw it to the lower limit.
    const float pitch = objectToRotateV->localEulerAngles().x;
    orbitY = pitch > 180 ? pitch - 360 : pitch;
  }
}

void Orvex_TouchAim::OnDrag(const engine::PointerDrag* data) {
  if (!data) return;
  orbitX += data->delta.x * smoothing;
  // Dragging up lowers the angle: at 0.02 degrees a pixel, 100 pixels up take 10 to 8. Clamping
  // the stored total means a drag past the limit builds up no excess to undo.
  orbitY = std::clamp(orbitY - data->delta.y * smoothing, minOrbitY, maxOrbitY);
  orbitRotationH = engine::fromEuler(engine::vec3(0, orbitX, 0));
  if (objectToRotateH) objectToRotateH->setRotation(orbitRotationH);
  if (objectToRotateV) {
    // Read after the yaw has been applied, so a pitched object under the turned one keeps its new
    // heading.
    const engine::vec3 e = objectToRotateV->eulerAngles();
    orbitRotationV = engine::vec3(orbitY, e.y, e.z);
    objectToRotateV->setEulerAngles(orbitRotationV);
  }
}

}  // namespace orvex
