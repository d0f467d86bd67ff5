#pragma once
// An auto-follow camera rig: the rig moves to its target and turns to face the
// way the target travels (its velocity when fast, its heading when slow); a
// Camera on a child (the pivot) sits behind and above. The rig tilts with the
// target's climb or dive only up to `maxPitch`, so a pivot that looks down a
// little more than that keeps the ground ahead in view while the target climbs.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class AutoCam : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float moveSpeed = 3;        // how fast the rig follows the target
  float turnSpeed = 1.5f;     // how fast it turns to the travel direction
  float rollSpeed = 0.2f;     // how much of the target's bank it takes on
  float distance = 14;        // camera behind the rig when there is no child pivot
  float height = 4;
  bool followVelocity = true;
  float spinTurnLimit = 90;   // degrees a second of target turning above which the rig stops turning
  float maxPitch = 90;        // degrees the rig tilts up or down at most with the target's travel

  void setTarget(engine::SceneObject* newTarget);

  void onFirstFrame() override;
  void onLateFrame() override;

 private:
  bool placed_ = false;
  engine::vec3 lastForward_{0, 0, 1};
  engine::vec3 follow_{0};
  engine::quat heading_{1, 0, 0, 0};
};

}  // namespace kits
