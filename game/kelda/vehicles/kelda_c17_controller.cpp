/*
 * Registers Kelda_C17Controller with the same shared cargo plane description as C17Controller.
 */
#include "game/kelda/vehicles/kelda_c17_controller.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_C17Controller, engine::Behaviour, "Kelda_C17Controller") { describeCargoPlane(type); }

}  // namespace kelda
