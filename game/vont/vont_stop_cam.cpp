/*
 * Registers Vont_StopCam; the description comes from its shared base.
 */
#include "game/vont/vont_stop_cam.hpp"

namespace vont {

ENGINE_REGISTER(Vont_StopCam, engine::Behaviour, "Vont_StopCam") { Vont_StopCam::describe(type); }

}  // namespace vont
