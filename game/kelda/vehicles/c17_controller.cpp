/*
 * Registers C17Controller with the shared cargo plane fields and methods from describeCargoPlane.
 */
#include "game/kelda/vehicles/c17_controller.hpp"

namespace kelda {

ENGINE_REGISTER(C17Controller, engine::Behaviour, "C17Controller") { describeCargoPlane(type); }

}  // namespace kelda
