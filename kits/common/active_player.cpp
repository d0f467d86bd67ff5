/*
 * Asks the sources in turn and returns the first non-null player, skipping sources that have none.
 */
#include "kits/common/active_player.hpp"

namespace kits {

engine::SceneObject* findActivePlayer(engine::World& world) {
  for (ActivePlayerSource* source : world.findObjectsOfType<ActivePlayerSource>())
    if (engine::SceneObject* player = source->activePlayerObject()) return player;
  return nullptr;
}

}  // namespace kits
