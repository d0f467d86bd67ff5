#pragma once
// The plane's chase camera, on the camera rig. Each physics step it eases
// towards the point `distance` behind and `height` above the target (in the
// target's own frame, so it rides with the plane's pitch and bank), turns to
// look at the target with the target's up as its up, and, if the default
// layer has something between the target and that point (a wall, a hill),
// sits on it instead of behind it. Distance, height and damping come from the
// target's Orvex_CamStats when it becomes active; a target without one keeps
// the camera's own values.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace orvex {

class Orvex_CamStats;

class Orvex_CameraSmoothFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 3;
  float height = 3;
  float damping = 5;
  bool smoothRotation = true;
  bool followBehind = true;  // false: in front of the target
  float rotationDamping = 10;
  engine::Ref<Orvex_CamStats> followStats;  // the target's camera record, taken on activation

  void onActivate() override;
  void onPhysicsStep() override;
};

}  // namespace orvex
