#pragma once
// A parking spot for the mission games, on the spot's trigger volume. A vehicle
// ("Player") that drives in is parked 2 s later if it has not left meanwhile
// (Park, by delayed call); the walking robot ("CharPlayer") completes the
// objective the moment it steps in. Each game parks in its own way: the derived
// class provides Park and NewObjective.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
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

  void onTriggerEnter(engine::Collider& other) override {
    engine::SceneObject& who = other.object();
    if (who.compareTag(launch::tags::Player)) {
      OnSpot = true;
      invoke("Park", kParkDelay);
    } else if (who.compareTag(launch::tags::CharPlayer)) {
      if (MissionManager* manager = MissionManager::current()) {
        manager->completeObjective();
      }
    }
  }

  void onTriggerExit(engine::Collider& other) override {
    if (other.object().compareTag(launch::tags::Player)) OnSpot = false;
  }

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("OnSpot", memberOf<T>(&CheckParkingSpotBase::OnSpot))
        .field("once", memberOf<T>(&CheckParkingSpotBase::once));
  }
};

}  // namespace common
