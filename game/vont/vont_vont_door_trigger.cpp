/*
 * Registers the door marker under its name, with an empty description.
 */
#include "game/vont/vont_vont_door_trigger.hpp"

#include "engine/data/registry.hpp"

namespace vont {

ENGINE_REGISTER(Vont_Vont_DoorTrigger, engine::Behaviour, "Vont_Vont_DoorTrigger") {}

}  // namespace vont
