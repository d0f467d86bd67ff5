#include "kits/bike/bike_controller.hpp"

#include "engine/data/registry.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"
#include "kits/common/required_parts.hpp"

namespace kits {

BikeController::BikeController(const BikeController&) = default;
BikeController::~BikeController() = default;

void BikeController::onCreate() {}
void BikeController::onPhysicsStep() {}
void BikeController::onFrame() {}

ENGINE_REGISTER(BikeController, engine::Behaviour, "BikeController") {
  type.field("activeControl", &BikeController::activeControl)
      .field("enginePower", &BikeController::enginePower)
      .field("topSpeed", &BikeController::topSpeed)
      .field("reverseSpeed", &BikeController::reverseSpeed)
      .field("brakeForce", &BikeController::brakeForce)
      .field("maxSteerAngle", &BikeController::maxSteerAngle)
      .field("steerAngleAtTopSpeed", &BikeController::steerAngleAtTopSpeed)
      .field("steerSpeed", &BikeController::steerSpeed)
      .field("maxLean", &BikeController::maxLean)
      .field("leanSpeed", &BikeController::leanSpeed)
      .field("uprightStiffness", &BikeController::uprightStiffness)
      .field("halfTrack", &BikeController::halfTrack);
}

}  // namespace kits
