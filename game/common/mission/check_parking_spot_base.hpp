#pragma once
// A parking spot for the mission games, on the spot's trigger volume. A vehicle
// ("Player") that drives in is parked 2 s later if it has not left meanwhile
// (Park, by delayed call); the walking robot ("CharPlayer") completes the
// objective the moment it steps in. Each game parks in its own way: the derived
// class provides Park and NewObjective. While a vehicle stands on the spot the
// spot counts the hold up (holdProgress), for the HUD's hold gauge.

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

class CheckParkingSpotBase : public engine::Behaviour {
 public:
  bool OnSpot = false;
  bool once = true;

  static constexpr float kParkDelay = 2.0f;       // standing on the spot before parking
  static constexpr float kObjectiveDelay = 0.6f;  // parked before the objective completes
  static constexpr float kHoldTime = kParkDelay + kObjectiveDelay;

  // 0 while no vehicle is holding on the spot, rising to 1 when the objective completes.
  float holdProgress() const { return holding_ && once ? std::min(held_ / kHoldTime, 1.0f) : 0.0f; }

  void onFrame() override {
    if (holding_) held_ += world().time.deltaTime;
  }

  void onTriggerEnter(engine::Collider& other) override {
    engine::SceneObject& who = other.object();
    if (who.compareTag(launch::tags::Player)) {
      OnSpot = true;
      holding_ = true;
      held_ = 0;
      invoke("Park", kParkDelay);
    } else if (who.compareTag(launch::tags::CharPlayer)) {
      if (MissionManager* manager = MissionManager::current()) {
        manager->completeObjective();
      }
    }
  }

  void onTriggerExit(engine::Collider& other) override {
    // Once parked (Park clears OnSpot) the vehicle is the spot's: only a
    // vehicle that drives off before that stops the count.
    // A vehicle that comes back later starts a fresh count.
    if (other.object().compareTag(launch::tags::Player) && OnSpot) {
      OnSpot = false;
      holding_ = false;
      cancelInvoke("Park");
    }
  }

  void onDeactivate() override { holding_ = false; }

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("OnSpot", memberOf<T>(&CheckParkingSpotBase::OnSpot))
        .field("once", memberOf<T>(&CheckParkingSpotBase::once));
  }

 private:
  bool holding_ = false;  // a vehicle came in and has not driven off before parking
  float held_ = 0;        // seconds since it came in
};

}  // namespace common
