#pragma once
// A water or hazard zone: the first of the player's named vehicles to touch it
// sinks there: a blast (explosion or splash) is placed on it and 2 s later the
// level is lost and the blast removed. The zone then stays disarmed, so a
// second vehicle makes neither another blast nor another loss.
//
// A car that lands on its wheels never touches the zone with its body: the
// wheel rays ride on the zone's top as on a road. So every physics step the
// zone also sinks the active player when it is one of the named vehicles and
// sits on the zone's top: over its box and less than kRideHeight above it.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "engine/physics/collision.hpp"

namespace kelda {

class Kelda_WaterScript : public engine::Behaviour {
 public:
  static constexpr float kLoseAfter = 2;
  // How far above the zone's top a vehicle's origin may be and still ride on it
  // (a car's origin sits a little above its wheels' contact; a quay is higher).
  static constexpr float kRideHeight = 1;

  engine::TemplateRef blast;
  bool once = false;
  engine::Ref<engine::SceneObject> b;  // the placed blast

  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;
  void onPhysicsStep() override;

  void DestroyBlast();

 private:
  bool ridesOnTop(const engine::SceneObject& vehicle) const;
  void sink(const engine::SceneObject& vehicle);
};

}  // namespace kelda
