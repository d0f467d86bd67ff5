/*
 * Registers Vont_RotatingCamScript with the shared camera script's description.
 */
#include "game/vont/vont_rotating_cam_script.hpp"

namespace vont {

ENGINE_REGISTER(Vont_RotatingCamScript, engine::Behaviour, "Vont_RotatingCamScript") {
  common::RotatingCamScript::describe(type);
}

}  // namespace vont
