/*
 * Registers the vehicle list as a field; no code here acts on it.
 */
#include "game/vont/vont_obj_vehicles.hpp"

#include "engine/data/registry.hpp"

namespace vont {

ENGINE_REGISTER(Vont_ObjVehicles, engine::Behaviour, "Vont_ObjVehicles") {
  type.field("objectivesVehicles", &Vont_ObjVehicles::objectivesVehicles);
}

}  // namespace vont
