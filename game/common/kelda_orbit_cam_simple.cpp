/*
 * Registers the Kelda name with OrbitCam_Simple as its base, adding nothing.
 */
#include "game/common/kelda_orbit_cam_simple.hpp"

#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(Kelda_OrbitCam_Simple, OrbitCam_Simple, "Kelda_OrbitCam_Simple") {}

}  // namespace common
