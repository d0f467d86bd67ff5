#pragma once
// Kelda's traffic vehicles: the shared waypoint driver (game/common/way_points.hpp).

#include "game/common/way_points.hpp"

namespace kelda {

class Kelda_WayPoints : public common::WayPoints {};

}  // namespace kelda
