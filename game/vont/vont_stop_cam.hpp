#pragma once
// Vont's car-camera freeze (game/common/mission/stop_cam_base.hpp).

#include "game/common/mission/stop_cam_base.hpp"

namespace vont {

class Vont_StopCam : public common::StopCamBase {};

}  // namespace vont
