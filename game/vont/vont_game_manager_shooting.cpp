// The shooting-mode button's entry on the manager: it toggles the shooting mode
// of the robot the player controls now.

#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"

namespace vont {

void Vont_GameManager::GroundShootingMode() {
  if (!activePlayer) return;
  if (auto* robot = activePlayer->get<Vont_PlayerController>()) robot->ActivateShootingMode();
}

}  // namespace vont
