#pragma once
// What the renderer keeps on the GPU: meshes, textures and shader programs.
// Only files under engine/render include OpenGL; these handles are plain numbers.

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/mesh_data.hpp"

namespace engine {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  vec3 center{0};
  float radius = 0;  // bounding sphere around `center`
  bool placeholder = false;
};

struct GpuTexture {
  unsigned id = 0;
  int width = 0, height = 0;
  bool placeholder = false;
};

// Vertex attributes 0..2 come from the mesh; 3..8 are per instance (model
// matrix, colour, texture offset and scale) from the buffer bound when drawing.
GpuMesh uploadMesh(const MeshData& mesh);
void releaseMesh(GpuMesh& mesh);
GpuTexture uploadTexture(const Bitmap& bitmap, bool smooth = true);
void releaseTexture(GpuTexture& texture);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Sources without a #version line; the right one (desktop 3.3 core or ES 3.0) is added.
  bool build(const char* vertex, const char* fragment, std::string& why);
  void use() const;
  int location(const char* uniform) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

}  // namespace engine
