/*
 * Searches the world by interface on every call and caches nothing.
 */
#include "game/combat/free_roam_link.hpp"

namespace combat {

FreeRoamLink* findFreeRoam(engine::World& world) { return world.findObjectOfType<FreeRoamLink>(); }

}  // namespace combat
