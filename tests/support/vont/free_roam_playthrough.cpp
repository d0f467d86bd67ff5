#include "tests/support/vont/free_roam_playthrough.hpp"

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"

namespace vont_test {

namespace {
constexpr uint64_t kStartSeed = 1;
}  // namespace

vont::FreeModeManager* FreeRoamLevel::freeRoam() { return vont::FreeModeManager::instance.get(); }

void FreeRoamLevel::preset(const PlaythroughOptions& options) {
  VontLevel::preset(options);
  engine::Random::global().seed(kStartSeed);
}

bool FreeRoamLevel::load(engine::World& world, const PlaythroughOptions&) {
  return world.system<engine::SceneManager>().loadNow(launch::scenes::Vont_GamePlayFreeMode, "start");
}

engine::Ref<engine::Component> FreeRoamLevel::running() const { return engine::Ref<engine::Component>(freeRoam()); }

Outcome FreeRoamLevel::outcome() const {
  auto* fm = freeRoam();
  if (!fm) return Outcome::none;
  if (target_ == FreeRoamTarget::coinTrail && fm->missionComplete && fm->missionComplete->activeInHierarchy())
    return Outcome::won;
  if (target_ == FreeRoamTarget::scorePickup && fm->totalScore > 0) return Outcome::won;
  if (fm->gameOver) return Outcome::lost;
  return Outcome::none;
}

engine::SceneObject* FreeRoamLevel::player() const {
  auto* fm = freeRoam();
  return fm ? fm->activePlayer.get() : nullptr;
}

engine::SceneObject* FreeRoamLevel::chosenTarget() const {
  if (chosen_) return chosen_.get();
  auto* fm = freeRoam();
  engine::SceneObject* p = player();
  if (!fm || !p) return nullptr;
  std::vector<engine::SceneObject*> candidates;
  if (target_ == FreeRoamTarget::coinTrail) {
    for (auto& m : fm->missionsParticles)
      if (auto* pickup = m ? m->get<vont::CollectPickup>() : nullptr; pickup && pickup->isCoinPickup)
        candidates.push_back(m.get());
  } else {
    for (auto* pickup : fm->world().findObjectsOfType<vont::CollectPickup>())
      if (pickup->isAmmoPickup && !pickup->isStuntPickup && !pickup->isMissionCoin)
        candidates.push_back(&pickup->object());
  }
  chosen_ = playtest::nearest(candidates, p->position());
  return chosen_.get();
}

engine::SceneObject* FreeRoamLevel::objective() const {
  auto* fm = freeRoam();
  if (!fm) return nullptr;
  const bool trailRuns = fm->isMissionAssigned && !fm->isCarMission && fm->currentCointController >= 0;
  if (target_ == FreeRoamTarget::scorePickup || !trailRuns) return chosenTarget();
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
