/*
 * Looks the car up through the camera's target at each press and release instead of storing it;
 * with no camera, target or car, only held_ changes.
 */
#include "kits/car/car_gas_pedal.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"

namespace kits {

CarController* CarGasPedal::car() const {
  auto* camera = world().findObjectOfType<CarCamera>();
  if (!camera || !camera->target) return nullptr;
  return camera->target->getInChildren<CarController>(true);
}

void CarGasPedal::press() {
  held_ = true;
  if (auto* c = car()) c->setGas(true);
}

void CarGasPedal::release() {
  held_ = false;
  if (auto* c = car()) c->setGas(false);
}

void CarGasPedal::onDeactivate() {
  // A pedal deactivated while pressed still lets go of the gas.
  if (held_) release();
}

ENGINE_REGISTER(CarGasPedal, engine::Behaviour, "CarGasPedal") {
  type.method("press", &CarGasPedal::press).method("release", &CarGasPedal::release);
}

}  // namespace kits
