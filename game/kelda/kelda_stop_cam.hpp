#pragma once
// Kelda's car-camera freeze (game/common/mission/stop_cam_base.hpp).

#include "game/common/mission/stop_cam_base.hpp"

namespace kelda {

class Kelda_StopCam : public common::StopCamBase {};

}  // namespace kelda
