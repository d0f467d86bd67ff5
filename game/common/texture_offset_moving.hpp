#pragma once
// Steps the vertical texture offset of its own renderer by `speed` ten times a
// second; the horizontal offset stays at 0.

#include "engine/core/component.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace common {

class TextureOffsetMoving : public engine::Behaviour {
 public:
  float speed = 0;                            // offset added per step
  engine::Ref<engine::MeshRenderer> Rmaterial;  // its own renderer, taken on the first frame

  void onFirstFrame() override;
  void StartMoving();
};

}  // namespace common
