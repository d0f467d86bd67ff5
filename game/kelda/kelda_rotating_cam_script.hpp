#pragma once
// Kelda's establishing shot: the shared opening camera (game/common/rotating_cam_script.hpp).

#include "game/common/rotating_cam_script.hpp"

namespace kelda {

class Kelda_RotatingCamScript : public common::RotatingCamScript {};

}  // namespace kelda
