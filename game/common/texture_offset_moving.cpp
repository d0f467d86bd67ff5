/*
 * Scrolls a texture from a repeating 0.1 s timer started on the first frame, so the pace is set by
 * the timer and not by the frame rate; without a renderer each step does nothing.
 */
#include "game/common/texture_offset_moving.hpp"

#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(TextureOffsetMoving, engine::Behaviour, "TextureOffsetMoving") {
  type.field("speed", &TextureOffsetMoving::speed)
      .field("Rmaterial", &TextureOffsetMoving::Rmaterial)
      .method("StartMoving", &TextureOffsetMoving::StartMoving);
}

void TextureOffsetMoving::onFirstFrame() {
  Rmaterial = object().get<engine::MeshRenderer>();
  invokeRepeating("StartMoving", 0.1f, 0.1f);
}

void TextureOffsetMoving::StartMoving() {
  if (!Rmaterial) return;
  engine::vec2& offset = Rmaterial->material.textureOffset;
  offset = {0, offset.y + speed};
}

}  // namespace common
