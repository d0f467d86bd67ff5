#pragma once
// Draws a mesh (a built-in primitive, or a glTF file when `meshFile` is set)
// on its object with a material: a colour, an optional picture and the
// picture's offset and tiling.

#include "engine/core/active_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/asset_path.hpp"
#include "engine/render/mesh_data.hpp"

namespace engine {

struct Material {
  Color color{1, 1, 1, 1};  // alpha below 1 blends
  Picture texture;
  vec2 textureOffset{0, 0};
  vec2 textureScale{1, 1};
};

class MeshRenderer : public ListedBehaviour<MeshRenderer> {
 public:
  Primitive mesh = Primitive::box;
  AssetPath meshFile;  // a .gltf or .glb file; replaces `mesh` when set
  Material material;
  bool castShadows = true;

  void SetColor(Color c) { material.color = c; }
};

}  // namespace engine
