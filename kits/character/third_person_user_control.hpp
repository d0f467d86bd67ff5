#pragma once
// Player input for a ThirdPersonCharacter on the same object: "Horizontal" and
// "Vertical" move relative to the camera rig (cameraRig, else the main
// camera, else the world axes); "Jump" jumps, "Crouch" crouches, "Sprint"
// held runs (walking is the default on keys; a stick pushed far runs too).
// While horizontalInput is false the "Horizontal" axis reads 0, and while
// verticalInput is false the "Vertical" axis does (an aim that the keys turn).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class ThirdPersonUserControl : public engine::Behaviour {
 public:
  bool horizontalInput = true;
  bool verticalInput = true;
  engine::Ref<engine::SceneObject> cameraRig;
  bool walkByDefault = false;  // true: the sprint button is needed to run

  // What the last frame read (for tests and effects).
  float horizontal() const { return h_; }
  float vertical() const { return v_; }
  engine::vec3 lastMove() const { return move_; }

  void onFrame() override;
  void onDeactivate() override;

 private:
  float h_ = 0, v_ = 0;
  engine::vec3 move_{0};
};

}  // namespace kits
