#pragma once
// A free-roam pickup, entered by the player's body ("Player"). Its flags may
// be combined; on entry they apply in this order:
//   gun      - for a car or a motorbike only: the vehicle guns for a while;
//   ammo     - a coin of the running coin trail (it counts and the next coin
//              appears), else a stunt pickup (50 points, it stays), else
//              20 points;
//   health   - 100 health;
//   mission  - offers the car mission while the player is inside;
//   coin     - offers the coin mission numbered by the pickup's tag (1 is the
//              manager's first trail) while the player is inside.
// Used pickups are removed, except stunt pickups and those that only offer
// missions.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class CoinMissionController;
class FreeModeManager;

class CollectPickup : public engine::Behaviour {
 public:
  static constexpr int kPoints = 20;
  static constexpr int kStuntPoints = 50;
  static constexpr float kHealth = 100;

  bool isHealthPickup = false;
  bool isGunPickup = false;
  bool isAmmoPickup = false;
  bool isMissionPickup = false;
  bool isStuntPickup = false;
  bool isCoinPickup = false;
  bool isMissionCoin = false;
  engine::Ref<engine::SceneObject> missionAlreadyAssigned;

  // The trail that laid this coin; a coin counts only while that trail runs.
  engine::Ref<CoinMissionController> trail;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void DisbaleAlreadyAssigned();

  // The coin mission a coin-mission pickup offers, from its tag: 1 is the first.
  std::optional<int> coinMissionNumber() const;
  // What is wrong with the pickup's set-up, or empty.
  std::string problem() const;

 private:
  void collectGun(FreeModeManager& manager, engine::SceneObject& entering);
  void collectAmmo(FreeModeManager& manager);
  void collectHealth(FreeModeManager& manager);
  void offerCoinMission(FreeModeManager& manager);
  bool ownTrailRuns(FreeModeManager& manager) const;
  // Removed at the end of the frame; a second collider of the player entering
  // in the same step takes nothing more.
  void remove();
  bool used_ = false;
};

// The coin-mission pickups among `manager`'s mission markers (and their
// children) must each name one of its trails; what is wrong, or empty. The
// free-roam manager's content rule.
std::string coinMarkersProblem(const FreeModeManager& manager);

}  // namespace vont
