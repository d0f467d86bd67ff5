#pragma once
// The Kelda game's orbit camera: the same camera as OrbitCam_Simple under the
// name the Kelda scenes use.

#include "game/common/orbit_cam_simple.hpp"

namespace common {

class Kelda_OrbitCam_Simple : public OrbitCam_Simple {};

}  // namespace common
