/*
 * The mission manager takes precedence even when its active player is null; free roam is searched
 * only when there is no such manager.
 */
#include "game/combat/vont_aim.hpp"

#include "game/combat/free_roam_link.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace combat {

Aim vontAim(engine::World& world) {
  if (auto* manager = vont::Vont_GameManager::instance.get()) return {manager->activePlayer.get(), manager->gameOver};
  if (auto* freeRoam = findFreeRoam(world)) return {freeRoam->freeRoamPlayer(), false};
  return {};
}

}  // namespace combat
