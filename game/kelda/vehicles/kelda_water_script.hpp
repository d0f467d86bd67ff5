#pragma once
// A water or hazard zone: the first of the player's named vehicles to touch it
// sinks there: a blast (explosion or splash) is placed on it and 2 s later the
// level is lost and the blast removed. The zone then stays disarmed, so a
// second vehicle makes neither another blast nor another loss. A car rests on
// its wheels' rays, so its body never touches the zone: a trigger volume on the
// zone's top (the map gives each zone one) counts a vehicle entering it as a touch.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "engine/physics/collision.hpp"

namespace kelda {

class Kelda_WaterScript : public engine::Behaviour {
 public:
  static constexpr float kLoseAfter = 2;

  engine::TemplateRef blast;
  bool once = false;
  engine::Ref<engine::SceneObject> b;  // the placed blast

  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

  void DestroyBlast();

 private:
  void touchedBy(const engine::SceneObject& vehicle);
};

}  // namespace kelda
