/*
 * Registers the traffic driver under its own name with the shared description.
 */
#include "game/vont/vont_way_points.hpp"

namespace vont {

ENGINE_REGISTER(Vont_WayPoints, engine::Behaviour, "Vont_WayPoints") { common::WayPoints::describe(type); }

}  // namespace vont
