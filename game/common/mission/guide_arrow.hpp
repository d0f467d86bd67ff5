#pragma once
// The guide arrow over a vehicle (a child of it): while its vehicle is the
// mission's active player it shows and turns to the active objective's next
// spot; over any other vehicle, or with no objective under way, it hides (its
// children are switched off). The arrow is flat and leans its nose up by `tilt`
// degrees for a spot ahead of the camera and down by as much for one behind it,
// so that from the chase camera its tip points up the screen towards a spot
// ahead and down the screen, back past the car, towards one behind; and it rolls
// about its length to show the camera its face, so a spot to the side shows
// the tip across the screen rather than the arrow's edge.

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
  // The spot for a player at `from` heading along `heading`: aimOf, except that a
  // spot with a trigger the player has gone past (behind it) is skipped while the
  // next one in the list lies ahead, so a ring missed does not turn a flight
  // round (the rings count in any order).
  static const engine::SceneObject& aimFrom(const engine::SceneObject& objective, engine::vec3 from,
                                            engine::vec3 heading);
  // The nose's lean for a spot in direction `toSpot` when the camera looks
  // along `view` (both flattened): +tilt straight ahead, -tilt straight behind.
  static float leanFor(engine::vec3 toSpot, engine::vec3 view, float tilt);
  // `arrow` rolled about its nose so that its flat face turns to the camera,
  // `toCamera` away: a spot to the side then shows the arrow's face, its tip
  // pointing across the screen, not its edge.
  static engine::quat faceTowards(engine::quat arrow, engine::vec3 toCamera);

 private:
  void show(bool on);
};

}  // namespace common
