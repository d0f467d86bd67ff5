/*
 * Registers the component and exposes its vehicle list to scene data; no behaviour is attached to
 * it.
 */
#include "game/kelda/kelda_obj_vehicles.hpp"

#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_ObjVehicles, engine::Behaviour, "Kelda_ObjVehicles") {
  type.field("objectivesVehicles", &Kelda_ObjVehicles::objectivesVehicles);
}

}  // namespace kelda
