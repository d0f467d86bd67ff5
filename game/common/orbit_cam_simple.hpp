#pragma once
// A camera that circles its target horizontally, driven by the "Mouse X" axis,
// at a fixed distance and pitch.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace common {

class OrbitCam_Simple : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 10;
  float xSpeed = 250;
  float ySpeed = 120;  // kept for scene files; pitch never follows input
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float x = 0;  // yaw, degrees
  float y = 0;  // pitch, degrees

  void onFirstFrame() override;
  void onLateFrame() override;

  // Brings an angle within one turn of zero, then into [min, max].
  static float clampAngle(float angle, float min, float max);
};

}  // namespace common
