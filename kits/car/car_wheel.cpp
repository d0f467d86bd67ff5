/*
 * Registers the wheel's tuning fields by name; what a physics step leaves behind (grounded_,
 * slip_, spin_) is runtime state and is not registered.
 */
#include "kits/car/car_wheel.hpp"

#include "engine/data/registry.hpp"

namespace kits {

ENGINE_REGISTER(CarWheel, engine::Behaviour, "CarWheel") {
  type.field("radius", &CarWheel::radius)
      .field("suspensionDistance", &CarWheel::suspensionDistance)
      .field("stiffness", &CarWheel::stiffness)
      .field("damping", &CarWheel::damping)
      .field("grip", &CarWheel::grip)
      .field("steer", &CarWheel::steer)
      .field("drive", &CarWheel::drive)
      .field("handbrake", &CarWheel::handbrake);
}

}  // namespace kits
