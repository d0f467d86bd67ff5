/*
 * Registers the Kelda camera with the shared camera as its base and adds no fields.
 */
#include "game/kelda/kelda_orbit_cam_simple.hpp"

#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_OrbitCam_Simple, common::OrbitCam_Simple, "Kelda_OrbitCam_Simple") {}

}  // namespace kelda
