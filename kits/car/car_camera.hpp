#pragma once
// The chase camera of a car: it sits behind and above its target, looks a
// little ahead along the car's heading, stays behind the car while it backs up
// (lining up on a spot) and swings round only for a sustained fast reverse,
// keeps out of walls with a line cast and widens its field of view with speed
// and nitrous between minFov and maxFov. The rig object is moved; a Camera on
// it or a child is the one whose field of view changes.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class CarCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 6.5f;
  float height = 2.2f;
  float lookAhead = 4;        // metres ahead of the car the camera aims at, at speed
  float lookHeight = 1.0f;
  float followDamping = 8;    // higher follows tighter
  float rotationDamping = 4;
  float minFov = 50, maxFov = 70;
  float fovSpeed = 160;       // km/h at which the field of view reaches maxFov
  float collisionRadius = 0.3f;
  // Reversing faster than reverseSwingSpeed km/h for reverseSwingDelay seconds
  // turns the camera to look where the car goes; it comes back behind once the
  // car reverses slower than half that speed.
  float reverseSwingSpeed = 25;
  float reverseSwingDelay = 1.5f;

  // Takes the target from findActivePlayer.
  void setCar();
  // Jumps behind the target at once.
  void snap();
  // Whether the camera looks along a sustained fast reverse rather than the car's heading.
  bool swungRound() const { return swung_; }

  void onFirstFrame() override;
  void onLateFrame() override;

 private:
  float yaw_ = 0;
  bool placed_ = false;
  float fastReverse_ = 0;  // seconds the car has reversed faster than reverseSwingSpeed
  bool swung_ = false;     // looking along the reverse
};

}  // namespace kits
