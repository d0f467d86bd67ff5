#pragma once
// Vont's car-camera freeze (game/common/mission/stop_cam_base.hpp).

#include "game/common/mission/stop_cam_base.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

class Vont_StopCam : public common::StopCamBase<Vont_GameManager> {};

}  // namespace vont
