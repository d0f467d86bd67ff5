/*
 * Registers the level clock and turns its expiry into a loss through the game manager; with no
 * manager instance, running out has no effect.
 */
#include "game/kelda/kelda_level_timer.hpp"

#include "game/kelda/kelda_game_manager.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_LevelTimer, engine::Behaviour, "Kelda_LevelTimer") { common::describeLevelTimer(type); }

void Kelda_LevelTimer::timeUp() {
  if (Kelda_GameManager* manager = Kelda_GameManager::instance) manager->GameLoseDelay();
}

}  // namespace kelda
