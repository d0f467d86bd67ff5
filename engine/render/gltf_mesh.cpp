/*
 * Turns the bytes of a glTF file into one flat triangle mesh. loadGltfMesh has tinygltf parse
 * them, with file access routed to the caller's reader; visit then walks down the node tree
 * multiplying transforms, and addMesh appends each triangle primitive. These two share the output
 * mesh, the missing-normals flag and the error text, and a false return from either ends the load.
 * Flat normals and bounds come last because they need the complete mesh.
 */
#include "engine/render/gltf_mesh.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#include <stb_image_write.h>
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Passed through tinygltf's untyped user pointer so that plain functions can reach the reader.
// `read` is borrowed: the reader must outlive the parse.
struct Callbacks {
  const SiblingReader* read;
  std::string folder;
};

// The reader offers no lighter test, so this reads the whole file and drops the contents.
bool fileExists(const std::string& path, void* user) {
  auto* cb = static_cast<Callbacks*>(user);
  return (*cb->read)(path).has_value();
}

std::string expand(const std::string& path, void*) { return path; }

bool readWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  auto* cb = static_cast<Callbacks*>(user);
  auto bytes = (*cb->read)(path);
  if (!bytes) {
    if (err) *err += "missing file '" + path + "'";
    return false;
  }
  out->assign(bytes->begin(), bytes->end());
  return true;
}

bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Answers true without decoding, because false would make tinygltf fail the whole load.
bool noImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;  // pictures come from materials, not from the mesh file
}

// Reads `count` elements of `components` floats from an accessor.
bool readFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const auto& acc = model.accessors[accessorIndex];
  // Only float data is taken. A refusal fails the load for positions, but normals or texture
  // coordinates then just count as absent.
  if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0) return false;
  if (tinygltf::GetNumComponentsInType(acc.type) != components) return false;
  const auto& view = model.bufferViews[acc.bufferView];
  const auto& buffer = model.buffers[view.buffer];
  // A stride of zero means tightly packed elements, 12 bytes apart for three floats; otherwise it
  // steps over interleaved attributes.
  size_t stride = view.byteStride ? view.byteStride : sizeof(float) * components;
  size_t start = view.byteOffset + acc.byteOffset;
  // The last element needs only its own bytes, not a full stride: three positions at stride 32 end
  // at start + 64 + 12.
  if (acc.count > 0 && start + stride * (acc.count - 1) + sizeof(float) * components > buffer.data.size()) return false;
  out.resize(acc.count * components);
  for (size_t i = 0; i < acc.count; ++i)
    std::memcpy(&out[i * components], buffer.data.data() + start + i * stride, sizeof(float) * components);
  return true;
}

bool readIndices(const tinygltf::Model& model, int accessorIndex, std::vector<uint32_t>& out) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const auto& acc = model.accessors[accessorIndex];
  if (acc.bufferView < 0) return false;
  const auto& view = model.bufferViews[acc.bufferView];
  const auto& buffer = model.buffers[view.buffer];
  size_t size = tinygltf::GetComponentSizeInBytes(acc.componentType);
  size_t stride = view.byteStride ? view.byteStride : size;
  size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count > 0 && start + stride * (acc.count - 1) + size > buffer.data.size()) return false;
  out.resize(acc.count);
  for (size_t i = 0; i < acc.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * stride;
    // Narrower index types widen to 32 bits. memcpy avoids reading through a pointer that may not
    // be aligned for the type.
    switch (acc.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); out[i] = v; break; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); out[i] = v; break; }
      default: return false;
    }
  }
  return true;
}

mat4 nodeMatrix(const tinygltf::Node& node) {
  // glTF stores matrices column by column, as glm does, so the numbers copy straight across. A
  // matrix takes the place of the separate translation, rotation and scale.
  if (node.matrix.size() == 16) {
    mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  // Builds translation * rotation * scale, so a point is scaled first and moved last. glTF orders
  // a quaternion x, y, z, w but glm's constructor takes w first, hence element 3 leading.
  mat4 m(1);
  if (node.translation.size() == 3)
    m = glm::translate(m, vec3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                             static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

bool addMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const mat4& transform, MeshData& out,
             bool& missingNormals, std::string& why) {
  // The inverse transpose keeps normals perpendicular under uneven scale. With x doubled, normal
  // (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0).
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const auto& prim : mesh.primitives) {
    // An unset mode (-1) counts as triangles, the glTF default. Strips, fans, lines and points are
    // skipped without an error.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) continue;
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) continue;
    std::vector<float> p, n, t;
    if (!readFloats(model, pos->second, 3, p)) {
      why = "mesh '" + mesh.name + "': unreadable positions";
      return false;
    }
    auto nit = prim.attributes.find("NORMAL");
    bool hasNormals = nit != prim.attributes.end() && readFloats(model, nit->second, 3, n);
    auto tit = prim.attributes.find("TEXCOORD_0");
    bool hasUv = tit != prim.attributes.end() && readFloats(model, tit->second, 2, t);
    // One primitive without normals is enough to have them recomputed for every triangle,
    // replacing those that were read.
    missingNormals = missingNormals || !hasNormals;
    // Indices in the file count from the start of their own primitive. If 24 vertices are already
    // stored, index 5 must become 29.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const size_t count = p.size() / 3;
    for (size_t i = 0; i < count; ++i) {
      Vertex v;
      vec3 wp = vec3(transform * vec4(p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 1));
      v.position = {wp.x, wp.y, -wp.z};
      if (hasNormals) {
        vec3 wn = glm::normalize(normalMatrix * vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
        v.normal = {wn.x, wn.y, -wn.z};
      }
      if (hasUv) v.uv = {t[i * 2], t[i * 2 + 1]};
      out.vertices.push_back(v);
    }
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
      if (!readIndices(model, prim.indices, idx)) {
        why = "mesh '" + mesh.name + "': unreadable indices";
        return false;
      }
    } else {
      idx.resize(count);
      for (size_t i = 0; i < count; ++i) idx[i] = static_cast<uint32_t>(i);
    }
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // Compared with this primitive's own count before `base` is added; otherwise a bad index
      // could land on another primitive's vertices.
      if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) {
        why = "mesh '" + mesh.name + "': an index past its vertices";
        return false;
      }
      // Mirroring Z turns the winding over; swap two corners back.
      out.indices.insert(out.indices.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    }
  }
  return true;
}

bool visit(const tinygltf::Model& model, int nodeIndex, const mat4& parent, MeshData& out, bool& missingNormals,
           std::string& why, int depth) {
  // The depth limit ends the recursion when a node lists one of its ancestors as a child. Roots
  // start at 0, so 65 levels pass, and a deeper tree reports the same error as a bad index.
  if (nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) {
    why = "a node reference out of range";
    return false;
  }
  const auto& node = model.nodes[nodeIndex];
  mat4 m = parent * nodeMatrix(node);
  if (node.mesh >= 0) {
    if (node.mesh >= static_cast<int>(model.meshes.size())) {
      why = "a mesh reference out of range";
      return false;
    }
    if (!addMesh(model, model.meshes[node.mesh], m, out, missingNormals, why)) return false;
  }
  for (int child : node.children)
    if (!visit(model, child, m, out, missingNormals, why, depth + 1)) return false;
  return true;
}
}  // namespace

std::optional<MeshData> loadGltfMesh(const std::string& path, std::string_view bytes, const SiblingReader& read,
                                     std::string& why) {
  tinygltf::TinyGLTF loader;
  Callbacks cb{&read, {}};
  auto slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  loader.SetFsCallbacks({&fileExists, &expand, &readWhole, &noWrite, &cb});
  loader.SetImageLoader(&noImages, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok;
  bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  if (binary)
    ok = loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()), folder);
  else
    ok = loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), folder);
  if (!ok) {
    why = err.empty() ? "not a glTF 2.0 file" : err;
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return std::nullopt;
  }
  MeshData out;
  bool missingNormals = false;
  std::vector<int> roots;
  if (!model.scenes.empty()) {
    // A default scene that is unset or out of range falls back to scene 0.
    int s = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size()) ? model.defaultScene : 0;
    roots = model.scenes[s].nodes;
  } else {
    for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
  }
  for (int r : roots)
    if (!visit(model, r, mat4(1), out, missingNormals, why, 0)) return std::nullopt;
  if (out.indices.empty()) {
    why = "no triangles";
    return std::nullopt;
  }
  // Done before the bounds, because the rebuild drops vertices no triangle uses and so can shrink
  // the box.
  if (missingNormals) out.computeFlatNormals();
  out.computeBounds();
  return out;
}

}  // namespace engine
