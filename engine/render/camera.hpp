#pragma once
// A camera draws the scene from its object's pose (looking along +Z). Every
// enabled camera on an active object draws, in rising `depth` order, so the
// topmost (highest depth) comes last; its viewport is a part of the screen
// (x, y, width, height from 0 to 1, from the bottom left).

#include "engine/core/active_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class ClearFlags { skybox, solidColor, depthOnly, nothing };

// Where a world point shows on the screen: `pixels` from the top left of the
// screen (as pointers and the UI count them), `depth` its distance in front of
// the camera along the view direction. A point behind the camera (depth 0 or
// less) has no place on the screen; its pixels are the mirror image through
// the centre of the view, as a projection gives them.
struct ScreenPoint {
  vec2 pixels{0};
  float depth = 0;
  bool behind() const { return depth <= 0; }
};

class Camera : public ListedBehaviour<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  vec4 viewport{0, 0, 1, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the height seen, in metres

  mat4 viewMatrix() const;
  mat4 projectionMatrix(float aspect) const;
  // `world` as this camera shows it on a screen of `screen` pixels, within its viewport.
  ScreenPoint worldToScreenPoint(vec3 world, vec2 screen) const;
};

}  // namespace engine
