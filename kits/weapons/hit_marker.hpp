#pragma once
// The mark on the crosshair that tells the player a shot of theirs hurt an
// enemy: a weapon that hurt one calls reportHit, and the world's active
// HitMarker shows its `mark` for `showTime` seconds, tinted `hitColor`, or
// `killColor` when the shot was the one that destroyed the enemy. A new hit
// while the mark shows starts its time again (a kill stays a kill until then).

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class World;
}

namespace kits {

class HitMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> mark;  // carries an Image
  float showTime = 0.15f;                 // seconds
  engine::Color hitColor{1, 1, 1, 0.9f};
  engine::Color killColor{1, 0.82f, 0.1f, 1};  // gold: the crosshair itself is red

  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  void show(bool kill);
  bool showing() const { return hideAt_ >= 0; }
  bool showingKill() const { return showing() && kill_; }

 private:
  void hide();

  double hideAt_ = -1;
  bool kill_ = false;
};

// A shot of the player's hurt an enemy (`kill`: and destroyed it). Nothing
// happens in a world without an active HitMarker.
void reportHit(engine::World& world, bool kill);

}  // namespace kits
