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
};

}  // namespace engine
