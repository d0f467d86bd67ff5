#pragma once
// The bike's chase camera: close behind and above its target, following its
// heading but not its lean.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class BikeCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 4.5f;
  float height = 1.8f;
  float lookHeight = 1.0f;
  float followDamping = 9;
  float rotationDamping = 5;

  // Takes the target from findActivePlayer.
  void newTarget();

  void onLateFrame() override;

 private:
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace kits
