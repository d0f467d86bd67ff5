/*
 * Applies the effects of a pickup when the player enters it, and withdraws mission offers when the
 * player leaves. All effects go through the FreeModeManager instance; without one, contacts do
 * nothing. A trail coin feeds back into its CoinMissionController, which lays the next coin or
 * completes the mission. Coin-mission pickups carry their mission number in the object's tag,
 * which the content checks and offerCoinMission both read through coinMissionNumber.
 */
#include "game/vont/free_roam/collect_pickup.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/free_roam/coin_mission_controller.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace vont {

ENGINE_REGISTER(CollectPickup, engine::Behaviour, "CollectPickup") {
  type.field("isHealthPickup", &CollectPickup::isHealthPickup)
      .field("isGunPickup", &CollectPickup::isGunPickup)
      .field("isAmmoPickup", &CollectPickup::isAmmoPickup)
      .field("isMissionPickup", &CollectPickup::isMissionPickup)
      .field("isStuntPickup", &CollectPickup::isStuntPickup)
      .field("isCoinPickup", &CollectPickup::isCoinPickup)
      .field("isMissionCoin", &CollectPickup::isMissionCoin)
      .field("missionAlreadyAssigned", &CollectPickup::missionAlreadyAssigned)
      .method("DisbaleAlreadyAssigned", &CollectPickup::DisbaleAlreadyAssigned)
      .check([](const CollectPickup& pickup) { return pickup.problem(); });
}

// The whole tag must be a number: "3" gives 3, while an empty tag, "3a" or a value too large for
// int gives nothing. "-1" does parse, so callers have to check the range themselves.
std::optional<int> CollectPickup::coinMissionNumber() const {
  const std::string& tag = object().tag;
  int number = 0;
  auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), number);
  if (error != std::errc() || end != tag.data() + tag.size()) return std::nullopt;
  return number;
}

std::string CollectPickup::problem() const {
  if (!isCoinPickup) return {};
  std::optional<int> number = coinMissionNumber();
  if (number && *number >= 1) return {};
  return "a coin-mission pickup tagged with its coin mission's number (1 for the first), not '" + object().tag + "'";
}

std::string coinMarkersProblem(const FreeModeManager& manager) {
  const int trails = static_cast<int>(manager.coinsMissions.size());
  for (const auto& marker : manager.missionsParticles) {
    if (!marker) continue;
    // Pickups are searched for below each marker as well, and the first bad one ends the check, so
    // one problem is reported at a time.
    for (const CollectPickup* pickup : marker->getAllInChildren<CollectPickup>(true)) {
      if (!pickup->isCoinPickup) continue;
      std::optional<int> number = pickup->coinMissionNumber();
      if (number && *number >= 1 && *number <= trails) continue;
      return "coin-mission markers numbered 1 to " + std::to_string(trails) + " (one per coinsMissions entry); '" +
             pickup->object().name + "' is tagged '" + pickup->object().tag + "'";
    }
  }
  return {};
}

void CollectPickup::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.object();
  // used_ is tested once per entry, so a pickup with several flags still grants them all after the
  // first effect has called remove().
  if (used_ || !entering.compareTag(launch::tags::Player)) return;
  FreeModeManager* manager = FreeModeManager::instance;
  if (!manager) return;
  if (isGunPickup) collectGun(*manager, entering);
  if (isAmmoPickup) collectAmmo(*manager);
  if (isHealthPickup) collectHealth(*manager);
  if (isMissionPickup) manager->EnableMissionPanel();
  if (isCoinPickup) offerCoinMission(*manager);
}

void CollectPickup::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag(launch::tags::Player)) return;
  FreeModeManager* manager = FreeModeManager::instance;
  if (!manager) return;
  if (isMissionPickup && manager->missionPanel) manager->missionPanel->setActive(false);
  if (isCoinPickup) {
    if (manager->missionCoinPanel) manager->missionCoinPanel->setActive(false);
    // Takes back the index that offerCoinMission set; guideTarget treats a negative index as no
    // trail.
    manager->currentCointController = -1;
  }
}

void CollectPickup::DisbaleAlreadyAssigned() {
  if (missionAlreadyAssigned) missionAlreadyAssigned->setActive(false);
}

// Only vehicles carry guns: the robot leaves the pickup where it is.
void CollectPickup::collectGun(FreeModeManager& manager, engine::SceneObject& entering) {
  if (!entering.getInParent<kits::CarController>() && !entering.getInParent<kits::BikeController>()) return;
  manager.EnableGuns(&entering);
  manager.PlayCheckPointSound();
  remove();
}

// True while a coin mission is running on the clock and its current trail is the one that laid
// this coin. The flags are tested first, so coinMission, which logs an error when it finds no
// trail, is asked only during such a mission.
bool CollectPickup::ownTrailRuns(FreeModeManager& manager) const {
  if (!isMissionCoin || !trail) return false;
  if (!manager.isMissionAssigned || manager.isCarMission || manager.stop) return false;
  const engine::SceneObject* running = manager.coinMission(manager.currentCointController);
  return running && running == &trail->object();
}

void CollectPickup::collectAmmo(FreeModeManager& manager) {
  if (ownTrailRuns(manager)) {
    // The count must rise before coinInitializer runs, because the last coin completes the mission
    // and resets it. On a trail of 3 the counter reaches 3 and then returns to 0; counting
    // afterwards would leave 1 for the next mission.
    manager.currentCount += 1;
    manager.showCarMissionCount();
    trail->coinInitializer();
    if (auto* marker = object().get<kits::MinimapMarker>()) marker->hide();
    remove();
  } else if (isStuntPickup) {
    manager.ScoreText(kStuntPoints);
  } else {
    manager.ScoreText(kPoints);
    remove();
  }
  manager.PlayCheckPointSound();
}

// The bar shows the new health at once, above full as well.
void CollectPickup::collectHealth(FreeModeManager& manager) {
  manager.HealthText();
  manager.playerHealth += kHealth;
  manager.UpdateHealth();
  manager.PlayCheckPointSound();
  remove();
}

void CollectPickup::offerCoinMission(FreeModeManager& manager) {
  std::optional<int> number = coinMissionNumber();
  if (!number) return;
  // Tags count from 1 and the list from 0: with 3 trails, "3" selects index 2, and "0" or "4" is
  // logged and offers nothing.
  if (*number < 1 || *number > static_cast<int>(manager.coinsMissions.size())) {
    engine::log::error("Coin-mission pickup '" + object().path() + "' is tagged " + object().tag + ", but there are " +
                       std::to_string(manager.coinsMissions.size()) + " coin missions");
    return;
  }
  // The index must be set first, since EnableCoinMissionPanel uses it to find the trail whose
  // coins it announces.
  manager.currentCointController = *number - 1;
  manager.EnableCoinMissionPanel();
}

void CollectPickup::remove() {
  used_ = true;
  world().destroy(object());
}

}  // namespace vont
