/*
 * Adds speed times deltaTime to the material's texture offset each frame; subtracting the floor
 * wraps it, so 1.25 becomes 0.25 and -0.25 becomes 0.75.
 */
#include "engine/render/texture_scroll.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

ENGINE_REGISTER(TextureScroll, Behaviour, "TextureScroll") { type.field("speed", &TextureScroll::speed); }

void TextureScroll::onFrame() {
  if (auto* r = object().get<MeshRenderer>()) {
    vec2 o = r->material.textureOffset + speed * world().time.deltaTime;
    r->material.textureOffset = o - glm::floor(o);
  }
}

}  // namespace engine
