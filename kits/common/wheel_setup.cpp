/*
 * Translates between wheel objects and suspension rays: restCentre measures a wheel's place on the
 * vehicle, wheelSetupFor hangs a ray from it, and placeWheel puts the wheel where the ray's state
 * says.
 */
#include "kits/common/wheel_setup.hpp"

#include <algorithm>

#include "kits/car/car_wheel.hpp"

namespace kits {

engine::vec3 restCentre(const engine::SceneObject& vehicle, const engine::SceneObject& wheel) {
  return glm::inverse(vehicle.rotation()) * (wheel.position() - vehicle.position());
}

engine::vec3 restCentre(const engine::SceneObject& vehicle, const CarWheel& wheel) {
  return restCentre(vehicle, wheel.object());
}

engine::WheelSetup wheelSetupFor(const CarWheel& wheel, engine::vec3 centre) {
  engine::WheelSetup s;
  const float travel = std::max(0.02f, wheel.suspensionDistance);
  // One travel above the rest centre, so a suspension at its full rest length puts the wheel
  // exactly at centre.
  s.connection = centre + engine::vec3(0, travel, 0);
  s.radius = std::max(0.05f, wheel.radius);
  s.suspensionRestLength = travel;
  s.maxSuspensionTravel = travel;
  s.stiffness = wheel.stiffness;
  s.dampingCompression = wheel.damping;
  s.dampingRelaxation = wheel.damping * 1.3f;
  s.frictionSlip = wheel.grip;
  s.rollInfluence = 0.08f;
  return s;
}

void placeWheel(const engine::SceneObject& vehicle, CarWheel& wheel, engine::vec3 centre,
                const engine::WheelState& state, float spin) {
  // Must use the same lower limit as wheelSetupFor, or the wheel would sit off its ray.
  const float travel = std::max(0.02f, wheel.suspensionDistance);
  // With travel 0.25 and a suspension length of 0.2, the wheel rises 0.05 above its rest centre.
  const engine::vec3 local = centre + engine::vec3(0, travel - state.suspensionLength, 0);
  // Spin applies first and steering second, so the axle turns with the steered wheel.
  const engine::quat turn = glm::angleAxis(glm::radians(state.steering), engine::kUp) *
                            glm::angleAxis(glm::radians(spin), engine::kRight);
  wheel.object().setPositionAndRotation(vehicle.position() + vehicle.rotation() * local, vehicle.rotation() * turn);
}

}  // namespace kits
