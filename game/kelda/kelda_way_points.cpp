/*
 * Registers Kelda_WayPoints by letting common::WayPoints describe its fields and methods.
 */
#include "game/kelda/kelda_way_points.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_WayPoints, engine::Behaviour, "Kelda_WayPoints") { common::WayPoints::describe(type); }

}  // namespace kelda
