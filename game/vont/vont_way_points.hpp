#pragma once
// Vont's traffic vehicles: the shared waypoint driver (game/common/way_points.hpp).

#include "game/common/way_points.hpp"

namespace vont {

class Vont_WayPoints : public common::WayPoints {};

}  // namespace vont
