#include "tests/support/vont/free_roam_playthrough.hpp"

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"

namespace vont_test {

vont::FreeModeManager* FreeRoamLevel::freeRoam() { return vont::FreeModeManager::instance.get(); }

bool FreeRoamLevel::load(engine::World& world, const PlaythroughOptions&) {
  return world.system<engine::SceneManager>().loadNow(launch::scenes::Vont_GamePlayFreeMode, "start");
}

engine::Ref<engine::Component> FreeRoamLevel::running() const { return engine::Ref<engine::Component>(freeRoam()); }

Outcome FreeRoamLevel::outcome() const {
  auto* fm = freeRoam();
  if (!fm) return Outcome::none;
  if (fm->missionComplete && fm->missionComplete->activeInHierarchy()) return Outcome::won;
  if (fm->gameOver) return Outcome::lost;
  return Outcome::none;
}

engine::SceneObject* FreeRoamLevel::player() const {
  auto* fm = freeRoam();
  return fm ? fm->activePlayer.get() : nullptr;
}

engine::SceneObject* FreeRoamLevel::chosenMarker() const {
  if (marker_) return marker_.get();
  auto* fm = freeRoam();
  engine::SceneObject* p = player();
  if (!fm || !p) return nullptr;
  std::vector<engine::SceneObject*> coinMarkers;
  for (auto& m : fm->missionsParticles)
    if (auto* pickup = m ? m->get<vont::CollectPickup>() : nullptr; pickup && pickup->isCoinPickup)
      coinMarkers.push_back(m.get());
  marker_ = playtest::nearest(coinMarkers, p->position());
  return marker_.get();
}

engine::SceneObject* FreeRoamLevel::objective() const {
  auto* fm = freeRoam();
  if (!fm) return nullptr;
  const bool trailRuns = fm->isMissionAssigned && !fm->isCarMission && fm->currentCointController >= 0;
  if (!trailRuns) return chosenMarker();
  engine::SceneObject* trailObject = fm->coinMission(fm->currentCointController);
  auto* trail = trailObject ? trailObject->get<vont::CoinMissionController>() : nullptr;
  for (auto* coin : fm->world().findObjectsOfType<vont::CollectPickup>())
    if (trail && coin->trail.get() == trail) return &coin->object();
  return nullptr;
}

int FreeRoamLevel::objectivesDone() const {
  auto* fm = freeRoam();
  return fm ? fm->currentCount : 0;
}

std::vector<engine::SceneObject*> FreeRoamLevel::boxes() const {
  auto* fm = freeRoam();
  if (!fm) return {};
  return {fm->missionCoinPanel.get()};
}

}  // namespace vont_test
