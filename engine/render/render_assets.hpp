#pragma once
// The renderer's GPU copies of content, loaded on first use and kept by path.
// A picture, mesh or font file that is missing or damaged is reported once as
// an error naming the file, and a visible placeholder is drawn instead: the
// magenta checkerboard, a box wearing it, or boxes for letters.

#include <map>
#include <memory>
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/gpu.hpp"
#include "engine/render/mesh_data.hpp"

namespace engine {

class RenderAssets {
 public:
  RenderAssets();
  ~RenderAssets();
  RenderAssets(const RenderAssets&) = delete;
  RenderAssets& operator=(const RenderAssets&) = delete;

  // "" is plain white.
  const GpuTexture& texture(const std::string& path);
  const GpuTexture& white() const { return white_; }
  const GpuTexture& placeholder() const { return placeholder_; }
  const GpuMesh& mesh(Primitive kind, int segments = kPrimitiveSegments);
  const GpuMesh& mesh(const std::string& path);

  struct LoadedFont {
    FontAtlas atlas;
    GpuTexture texture;
  };
  // "" is the default font.
  const LoadedFont& font(const std::string& path);

  // Forgets what came from content (content was unmounted or replaced).
  void clear();

 private:
  GpuTexture white_, placeholder_;
  std::map<std::string, GpuTexture, std::less<>> textures_;
  std::map<std::pair<Primitive, int>, GpuMesh> primitives_;
  std::map<std::string, GpuMesh, std::less<>> meshes_;
  std::map<std::string, std::unique_ptr<LoadedFont>, std::less<>> fonts_;
};

}  // namespace engine
