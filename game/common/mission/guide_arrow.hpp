#pragma once
// The guide arrow over a vehicle (a child of it): while its vehicle is the
// mission's active player it shows and turns to the active objective's next
// spot; over any other vehicle, or with no objective under way, it hides (its
// children are switched off). The arrow is flat and leans its nose up by `tilt`
// degrees for a spot ahead of the camera and down by as much for one behind it,
// so that from the chase camera its tip points up the screen towards a spot
// ahead and down the screen, back past the car, towards one behind.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace common {

class GuideArrow : public engine::Behaviour {
 public:
  float tilt = 30;

  void onLateFrame() override;

  // The spot the arrow turns to for `objective`: its first active child (in
  // the order the level lists them: the next ring, then the landing pad, or
  // the next target) that carries an enabled trigger, else its first active
  // child, else the objective itself.
  static const engine::SceneObject& aimOf(const engine::SceneObject& objective);
  // The nose's lean for a spot in direction `toSpot` when the camera looks
  // along `view` (both flattened): +tilt straight ahead, -tilt straight behind.
  static float leanFor(engine::vec3 toSpot, engine::vec3 view, float tilt);

 private:
  void show(bool on);
};

}  // namespace common
