#pragma once
// An orbit camera for menus and show scenes. Dragging with the primary mouse
// button turns it about its target; the wheel zooms, and so does the middle
// button dragged with Left Alt and Left Control held. Left alone for
// `rotateOnOff` seconds it starts to turn by itself, slowly gathering speed.
// Its rates count a fixed 0.02 per frame, not the frame time.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class Vont_CameraRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> targetObject;
  engine::vec3 targetOffset{0};
  float averageDistance = 5;
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 200;
  float ySpeed = 200;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float zoomDampening = 5;
  float rotateOnOff = 1;
  float xDeg = 0;
  float yDeg = 0;
  float currentDistance = 0;
  float desiredDistance = 0;
  engine::quat currentRotation{1, 0, 0, 0};
  engine::quat desiredRotation{1, 0, 0, 0};
  engine::quat rotation{1, 0, 0, 0};
  engine::vec3 position{0};
  float idleTimer = 0;
  float idleSmooth = 0;

  void onActivate() override;
  void onFirstFrame() override;
  void onLateFrame() override;

  void Init();
  // Brings an angle within one turn of zero, then into [min, max].
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace vont
