/*
 * Registers the camera freeze under its Kelda name, using the inherited description.
 */
#include "game/kelda/kelda_stop_cam.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_StopCam, engine::Behaviour, "Kelda_StopCam") { Kelda_StopCam::describe(type); }

}  // namespace kelda
