#pragma once
// The cargo plane's gear and ramp doors (cargo_plane.hpp) under the name C17Controller.

#include "game/kelda/vehicles/cargo_plane.hpp"

namespace kelda {

class C17Controller : public CargoPlane {};

}  // namespace kelda
