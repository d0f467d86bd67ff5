#pragma once
// A refuelling spot for the mission games. A vehicle tagged "Player" that drives
// in is checked 2 s later and, if it is still counted as on the spot, put exactly
// onto it; there is no leaving: once entered, the check always runs. The
// refuelling animation calls NewObjective when it ends, which completes the
// objective once per spot.

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

class RefeulingAnimBase : public engine::Behaviour {
 public:
  bool OnSpot = false;
  bool once = true;

  void onTriggerEnter(engine::Collider& other) override {
    if (!other.object().compareTag(launch::tags::Player)) return;
    OnSpot = true;
    engine::log::info("Checking");
    invoke("CheckRefeul", 2);
  }

  void CheckRefeul() {
    if (!OnSpot) return;
    OnSpot = false;
    MissionManager* manager = MissionManager::current();
    if (!manager || !manager->activePlayer) return;
    manager->activePlayer->setPositionAndRotation(object().position(), object().rotation());
  }

  void NewObjective() {
    if (!once) return;
    once = false;
    engine::log::info("NewObjectives");
    MissionManager* manager = MissionManager::current();
    if (!manager) return;
    manager->completeObjective();
  }

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("OnSpot", memberOf<T>(&RefeulingAnimBase::OnSpot))
        .field("once", memberOf<T>(&RefeulingAnimBase::once))
        .method("CheckRefeul", memberOf<T>(&RefeulingAnimBase::CheckRefeul))
        .method("NewObjective", memberOf<T>(&RefeulingAnimBase::NewObjective));
  }
};

}  // namespace common
