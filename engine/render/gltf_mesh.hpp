#pragma once
// glTF 2.0 meshes (.gltf with embedded or neighbouring buffers, or .glb). Every
// mesh primitive of the default scene is baked into one MeshData with its node
// transforms, converted from glTF's right-handed axes to ours (Z is mirrored).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/mesh_data.hpp"

namespace engine {

// Reads a file next to the mesh (an external buffer); nothing when missing.
using SiblingReader = std::function<std::optional<std::string>(const std::string& path)>;

// `path` names the file in errors and decides .glb or .gltf; on failure returns
// nothing and sets `why`.
std::optional<MeshData> loadGltfMesh(const std::string& path, std::string_view bytes, const SiblingReader& read,
                                     std::string& why);

}  // namespace engine
