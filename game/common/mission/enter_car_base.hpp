#pragma once
// A car's boarding trigger for the mission games: when the walking robot
// ("CharPlayer") enters the car's trigger volume, the game's manager advances
// its objective chain 0.1 s later, without raising the advance latch itself.
//

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

class EnterCarBase : public engine::Behaviour {
 public:
  bool once = false;

  void onTriggerEnter(engine::Collider& other) override {
    if (!other.object().compareTag(launch::tags::CharPlayer)) return;
    once = true;
    invoke("CallUpdate", 0.1f);
  }

  void CallUpdate() {
    if (!once) return;
    once = false;
    if (MissionManager* manager = MissionManager::current()) manager->updateObjective();
  }
};

template <class T>
void describeEnterCar(engine::TypeBuilder<T>& type) {
  type.field("once", static_cast<bool T::*>(&T::once)).method("CallUpdate", static_cast<void (T::*)()>(&T::CallUpdate));
}

}  // namespace common
