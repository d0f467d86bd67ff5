/*
 * Recomputes the texture offset from the world clock every frame, so nothing accumulates: at
 * scrollSpeed 0.5 the offset is 5 after 10 seconds.
 */
#include "game/common/off_set_moving.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(OffSetMoving, engine::Behaviour, "OffSetMoving") {
  type.field("scrollSpeed", &OffSetMoving::scrollSpeed).field("rend", &OffSetMoving::rend);
}

void OffSetMoving::onFirstFrame() { rend = object().get<engine::MeshRenderer>(); }

void OffSetMoving::onFrame() {
  if (!rend) return;
  rend->material.textureOffset = {static_cast<float>(world().time.time) * scrollSpeed, 0};
}

}  // namespace common
