#include "game/vont/vont_level_timer.hpp"

#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_ui_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_LevelTimer, engine::Behaviour, "Vont_LevelTimer") { common::describeLevelTimer(type); }

void Vont_LevelTimer::timeUp() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager) return;
  // Free roam's clock ends the run as a win, a mission's ends the level as lost;
  // either end happens once.
  if (manager->isFreeMode)
    manager->GameWinDelay();
  else
    manager->GameLoseDelay();
}

}  // namespace vont
