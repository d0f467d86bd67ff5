/*
 * Registers the opening camera under its Kelda name, using the shared description.
 */
#include "game/kelda/kelda_rotating_cam_script.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_RotatingCamScript, engine::Behaviour, "Kelda_RotatingCamScript") { common::RotatingCamScript::describe(type); }

}  // namespace kelda
