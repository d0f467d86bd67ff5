/*
 * Lists the fields of Material and MeshRenderer under text names for the data layer, with the
 * material nested as one field of the renderer, and makes SetColor callable by name.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/data/registry.hpp"

namespace engine {

ENGINE_RECORD(Material) {
  record.field("color", &Material::color)
      .field("texture", &Material::texture)
      .field("textureOffset", &Material::textureOffset)
      .field("textureScale", &Material::textureScale);
}

ENGINE_REGISTER(MeshRenderer, Behaviour, "MeshRenderer") {
  type.field("mesh", &MeshRenderer::mesh)
      .field("meshFile", &MeshRenderer::meshFile)
      .field("material", &MeshRenderer::material)
      .field("castShadows", &MeshRenderer::castShadows)
      .method("SetColor", &MeshRenderer::SetColor);
}

}  // namespace engine
