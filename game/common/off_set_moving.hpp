#pragma once
// Scrolls the texture of its own renderer sideways: the horizontal offset is
// the scaled time since the start times `scrollSpeed`, the vertical one 0.

#include "engine/core/component.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace common {

class OffSetMoving : public engine::Behaviour {
 public:
  float scrollSpeed = 0.5f;
  engine::Ref<engine::MeshRenderer> rend;  // its own renderer, taken on the first frame

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace common
