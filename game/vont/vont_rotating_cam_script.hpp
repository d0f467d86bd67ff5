#pragma once
// Vont's establishing shot: the shared opening camera (game/common/rotating_cam_script.hpp).

#include "game/common/rotating_cam_script.hpp"

namespace vont {

class Vont_RotatingCamScript : public common::RotatingCamScript {};

}  // namespace vont
