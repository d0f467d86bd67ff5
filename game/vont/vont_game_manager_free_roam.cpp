// Vont_GameManager: the seam of the free-roam branch. The shared code calls
// these four steps when isFreeMode is set; the free-roam scene's own spawning,
// points, weapons and nitro are built on top of them.

#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_ui_manager.hpp"

namespace vont {

using namespace common;

void Vont_GameManager::freeRoamCreate() {
  activePlayer = player;
  TargetTime = 4000;
}

void Vont_GameManager::freeRoamFirstFrame() {
  uiMan = object().get<Vont_UIManager>();
  activePlayer = player;
  setActive(pnl_txt_Level, false);
}

void Vont_GameManager::Cancel() { cancelInvoke("ActiveEnemies"); }

// The form after a transformation in free roam: provided by the free-roam
// branch; until then the player keeps no form.
void Vont_GameManager::EnableFreeModePlayer(int /*transNum*/) {}

}  // namespace vont
