#pragma once
// The Kelda game's orbit camera: the same camera as OrbitCam_Simple under the
// name the Kelda scenes use.

#include "game/common/orbit_cam_simple.hpp"

namespace kelda {

class Kelda_OrbitCam_Simple : public common::OrbitCam_Simple {};

}  // namespace kelda
