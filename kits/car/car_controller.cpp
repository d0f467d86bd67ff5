#include "kits/car/car_controller.hpp"

#include "engine/data/registry.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"
#include "kits/common/required_parts.hpp"

namespace kits {

CarController::CarController(const CarController&) = default;
CarController::~CarController() = default;

void CarController::setGas(bool pressed) { gas_ = pressed; }
void CarController::setNitrous(bool on) { speedValue = on ? 4000.0f : 3000.0f; }
bool CarController::grounded() const { return false; }

void CarController::onCreate() {
  body_ = object().get<engine::Rigidbody>();
  if (!body_) {
    inert_ = true;
    reportMissingPart("CarController", object(), "needs a Rigidbody on its object");
  }
}
void CarController::onActivate() {}
void CarController::onPhysicsStep() {}
void CarController::onFrame() {}
void CarController::onDestroy() {}
void CarController::readInput() {}
void CarController::applyForces(float) {}
void CarController::placeWheels() {}

ENGINE_REGISTER(CarController, engine::Behaviour, "CarController") {
  type.field("controlEnabled", &CarController::controlEnabled)
      .field("speedValue", &CarController::speedValue)
      .field("topSpeed", &CarController::topSpeed)
      .field("reverseSpeed", &CarController::reverseSpeed)
      .field("brakeForce", &CarController::brakeForce)
      .field("handbrakeForce", &CarController::handbrakeForce)
      .field("maxSteerAngle", &CarController::maxSteerAngle)
      .field("steerAngleAtTopSpeed", &CarController::steerAngleAtTopSpeed)
      .field("steerSpeed", &CarController::steerSpeed)
      .field("antiRoll", &CarController::antiRoll)
      .field("downforce", &CarController::downforce)
      .field("rollingResistance", &CarController::rollingResistance)
      .field("airDrag", &CarController::airDrag)
      .method("setGas", &CarController::setGas)
      .method("setNitrous", &CarController::setNitrous);
}

}  // namespace kits
