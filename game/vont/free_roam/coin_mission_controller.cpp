/*
 * Lays a coin trail one coin at a time along a waypoint path. FreeModeManager starts it by calling
 * coinInitializer by name, and each collected coin calls the same method again, until the
 * waypoints run out and the manager is told that the mission is complete.
 */
#include "game/vont/free_roam/coin_mission_controller.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/text.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"

namespace vont {

ENGINE_REGISTER(CoinMissionController, engine::Behaviour, "CoinMissionController") {
  type.field("coin", &CoinMissionController::coin)
      .field("pathmanager", &CoinMissionController::pathmanager)
      .field("count", &CoinMissionController::count)
      .field("counter", &CoinMissionController::counter)
      .field("placeHeight", &CoinMissionController::placeHeight)
      .method("coinInitializer", &CoinMissionController::coinInitializer)
      .method("resetCoins", &CoinMissionController::resetCoins)
      .check([](const CoinMissionController& trail) { return trail.problem(); });
}

int CoinMissionController::waypoints() const { return pathmanager ? static_cast<int>(pathmanager->count()) : 0; }

std::string CoinMissionController::problem() const {
  if (waypoints() >= 2) return {};
  return "a pathmanager with at least 2 waypoints (a start and one coin), not " + std::to_string(waypoints());
}

// Every trail shows the number of coins it lays, first and after each reset.
void CoinMissionController::onFirstFrame() { counter = waypoints() - 1; }

void CoinMissionController::coinInitializer() {
  if (std::string wrong = problem(); !wrong.empty()) {
    engine::log::error("Coin trail '" + object().path() + "' needs " + wrong);
    return;
  }
  FreeModeManager* manager = FreeModeManager::instance;
  if (manager && manager->totalCounter) manager->totalCounter->text = std::to_string(counter);
  // With 4 waypoints the total is 3: the start and the first two pickups place coins 1, 2 and 3,
  // and the third pickup raises count to 4, which completes the trail and rewinds it to 0.
  count += 1;
  if (count >= waypoints()) {
    count = 0;
    counter = waypoints() - 1;
    if (!manager) return;
    manager->currentCount = 0;
    manager->currentCointController = -1;
    manager->MissionCoinComplete();
    return;
  }
  engine::SceneObject* placed = placePickup(world(), coin, pathmanager->point(static_cast<size_t>(count)), placeHeight);
  if (!placed) return;
  // The link lets the coin recognise its own running trail; without it, collectAmmo would treat
  // the coin as an ordinary pickup and the trail would not advance.
  if (auto* pickup = placed->getInChildren<CollectPickup>(true)) pickup->trail = this;
}

void CoinMissionController::resetCoins() {
  count = 0;
  counter = waypoints() - 1;
  if (FreeModeManager* manager = FreeModeManager::instance) manager->currentCointController = -1;
}

}  // namespace vont
