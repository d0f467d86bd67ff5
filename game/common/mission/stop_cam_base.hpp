#pragma once
// Freezes the car camera in tight places: while the player's car is inside this
// trigger volume the camera stops following and stands at the car's fixed view
// point (child 2 of the player's object).

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"

namespace common {

class StopCamBase : public engine::Behaviour {
 public:
  engine::Ref<kits::CarCamera> tarv_cam;

  void onTriggerEnter(engine::Collider& other) override {
    engine::SceneObject& who = other.object();
    if (!who.compareTag(launch::tags::Player) || !who.getInParent<kits::CarController>() || !tarv_cam) return;
    tarv_cam->setEnabled(false);
    MissionManager* manager = MissionManager::current();
    engine::SceneObject* player = manager ? manager->activePlayer.get() : nullptr;
    if (engine::SceneObject* viewPoint = player ? player->child(2) : nullptr)
      tarv_cam->object().setPositionAndRotation(viewPoint->position(), viewPoint->rotation());
  }

  void onTriggerExit(engine::Collider& other) override {
    if (other.object().compareTag(launch::tags::Player) && tarv_cam) tarv_cam->setEnabled(true);
  }

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("tarv_cam", memberOf<T>(&StopCamBase::tarv_cam));
  }
};

}  // namespace common
