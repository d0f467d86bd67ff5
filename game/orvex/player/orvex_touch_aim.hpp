#pragma once
// Aiming by dragging a finger across a touch panel: the drag's sideways pixels
// turn objectToRotateH about the world vertical and its upward pixels pitch
// objectToRotateV up, `smoothing` degrees a pixel, the pitch held between
// minOrbitY (up) and maxOrbitY (down). It starts from the objects' own angles
// and asks the application for 60 frames a second.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/drag_handler.hpp"

namespace orvex {

class Orvex_TouchAim : public engine::Behaviour, public engine::DragHandler {
 public:
  static constexpr int kFrameRate = 60;

  engine::Ref<engine::SceneObject> objectToRotateH;  // turned (yaw)
  engine::Ref<engine::SceneObject> objectToRotateV;  // pitched
  float orbitX = 0, orbitY = 0;  // accumulated yaw and pitch, degrees
  float minOrbitY = -20, maxOrbitY = 80;
  float smoothing = 0.02f;  // degrees a pixel
  engine::quat orbitRotationH{1, 0, 0, 0};  // the last yaw given
  engine::vec3 orbitRotationV{0};           // the last angles given to objectToRotateV

  void onFirstFrame() override;
  void onDrag(const engine::PointerDrag& drag) override { OnDrag(&drag); }
  // A drag across the panel, with the pointer's movement in pixels since the
  // last event (y up the screen). An event without pointer data changes nothing.
  void OnDrag(const engine::PointerDrag* data);
};

}  // namespace orvex
