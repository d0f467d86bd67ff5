#include "kits/plane/aeroplane_controller.hpp"

#include "engine/data/registry.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/car/car_wheel.hpp"

namespace kits {

AeroplaneController::AeroplaneController(const AeroplaneController&) = default;
AeroplaneController::~AeroplaneController() = default;

float AeroplaneController::altitude() const { return 1000; }
void AeroplaneController::move(float roll, float pitch, float yaw, float throttleInput, bool airBrakes) {
  roll_ = roll;
  pitch_ = pitch;
  yaw_ = yaw;
  throttleInput_ = throttleInput;
  airBrakes_ = airBrakes;
}
void AeroplaneController::onCreate() {}
void AeroplaneController::onPhysicsStep() {}
void AeroplaneController::onFrame() {}

ENGINE_REGISTER(AeroplaneController, engine::Behaviour, "AeroplaneController") {
  type.field("rigidbody", &AeroplaneController::rigidbody)
      .field("throttle", &AeroplaneController::throttle)
      .field("maxThrust", &AeroplaneController::maxThrust)
      .field("liftPerSpeed", &AeroplaneController::liftPerSpeed)
      .field("stallAngle", &AeroplaneController::stallAngle)
      .field("wingIncidence", &AeroplaneController::wingIncidence)
      .field("dragCoefficient", &AeroplaneController::dragCoefficient)
      .field("inducedDrag", &AeroplaneController::inducedDrag)
      .field("rollRate", &AeroplaneController::rollRate)
      .field("pitchRate", &AeroplaneController::pitchRate)
      .field("yawRate", &AeroplaneController::yawRate)
      .field("controlSpeed", &AeroplaneController::controlSpeed)
      .field("aeroAlign", &AeroplaneController::aeroAlign)
      .field("throttleRate", &AeroplaneController::throttleRate)
      .field("groundSteer", &AeroplaneController::groundSteer)
      .field("wheelBrake", &AeroplaneController::wheelBrake);
}

}  // namespace kits
