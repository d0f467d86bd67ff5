/*
 * Loads pictures, meshes and fonts by path, uploads them and returns references to the cached
 * copies. Each lookup tries its map first, and a failed load is stored under its path as well, so
 * the file is not read again until clear. Placeholder entries for pictures and meshes share GPU
 * objects owned elsewhere, and their placeholder flag keeps clear from releasing those. Adding
 * entries does not move existing ones in a std::map, so returned references hold until their entry
 * is erased.
 */
#include "engine/render/render_assets.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/render/gltf_mesh.hpp"

namespace engine {
namespace {
constexpr float kFontBakeHeight = 48;

std::optional<std::string> readSystemFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return std::move(s).str();
}
}  // namespace

RenderAssets::RenderAssets() {
  Bitmap w;
  w.width = w.height = 1;
  w.pixels = {255, 255, 255, 255};
  white_ = uploadTexture(w, false);
  placeholder_ = uploadTexture(placeholderBitmap(), false);
  // Set on the original so that every copy stored in textures_ carries the flag.
  placeholder_.placeholder = true;
  // The built-in meshes are few and small: all of them up front, so none is
  // built in the middle of play.
  for (Primitive kind : {Primitive::box, Primitive::sphere, Primitive::capsule, Primitive::cylinder, Primitive::plane,
                         Primitive::cone})
    mesh(kind);
}

RenderAssets::~RenderAssets() {
  clear();
  for (auto& [k, m] : primitives_) releaseMesh(m);
  releaseTexture(white_);
  releaseTexture(placeholder_);
}

// The built-in meshes, white_ and placeholder_ survive, as they do not come from content. Fonts
// need no placeholder check, since each entry uploads its own texture, even after falling back.
void RenderAssets::clear() {
  for (auto& [k, t] : textures_)
    if (!t.placeholder) releaseTexture(t);
  textures_.clear();
  for (auto& [k, m] : meshes_)
    if (!m.placeholder) releaseMesh(m);
  meshes_.clear();
  for (auto& [k, f] : fonts_) releaseTexture(f->texture);
  fonts_.clear();
}

const GpuTexture& RenderAssets::texture(const std::string& path) {
  if (path.empty()) return white_;
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  // Starts as the placeholder and is replaced only when decoding succeeds, so both failures below
  // end with a usable texture.
  GpuTexture t = placeholder_;
  auto bytes = Content::get().read(path);
  std::string why;
  if (!bytes) {
    log::error("picture '" + path + "': the file is missing; drawing a placeholder");
  } else if (auto bitmap = decodeImage(*bytes, why)) {
    t = uploadTexture(*bitmap);
  } else {
    log::error("picture '" + path + "': cannot be read (" + why + "); drawing a placeholder");
  }
  return textures_.emplace(path, t).first->second;
}

// For box, plane and none the segment count is overwritten before the key is made, so asking for a
// box with 8 or 20 segments finds the same entry.
const GpuMesh& RenderAssets::mesh(Primitive kind, int segments) {
  // Only the round ones differ by segments.
  if (kind == Primitive::box || kind == Primitive::plane || kind == Primitive::none) segments = kPrimitiveSegments;
  const std::pair key{kind, segments};
  if (auto it = primitives_.find(key); it != primitives_.end()) return it->second;
  return primitives_.emplace(key, uploadMesh(makePrimitive(kind, segments))).first->second;
}

const GpuMesh& RenderAssets::mesh(const std::string& path) {
  if (auto it = meshes_.find(path); it != meshes_.end()) return it->second;
  auto bytes = Content::get().read(path);
  std::string why;
  std::optional<MeshData> data;
  if (!bytes) {
    why = "the file is missing";
  } else {
    data = loadGltfMesh(path, *bytes, [](const std::string& p) { return Content::get().read(p); }, why);
  }
  if (!data) {
    log::error("mesh '" + path + "': " + why + "; drawing a placeholder");
    // A copy of the built-in box that shares its GPU objects. Without the flag, clear would
    // release a mesh that primitives_ still hands out.
    GpuMesh m = mesh(Primitive::box);
    m.placeholder = true;
    return meshes_.emplace(path, m).first->second;
  }
  return meshes_.emplace(path, uploadMesh(*data)).first->second;
}

// Falls back in steps: the named file, then the system's default font, then placeholder boxes. An
// empty path starts at the second step.
const RenderAssets::LoadedFont& RenderAssets::font(const std::string& path) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return *it->second;
  auto f = std::make_unique<LoadedFont>();
  std::string why;
  bool built = false;
  if (!path.empty()) {
    auto bytes = Content::get().read(path);
    if (!bytes)
      log::error("font '" + path + "': the file is missing; using the default font");
    else if (!(built = f->atlas.build(*bytes, kFontBakeHeight, why)))
      log::error("font '" + path + "': " + why + "; using the default font");
  }
  if (!built) {
    auto bytes = readSystemFile(kDefaultFontFile);
    if (bytes && f->atlas.build(*bytes, kFontBakeHeight, why)) {
      // Once "" is in fonts_, the default font has already been tried and any failure reported, so
      // other broken fonts do not repeat the message.
      built = true;
    } else if (path.empty() || fonts_.find("") == fonts_.end()) {
      log::error(std::string("font '") + kDefaultFontFile + "': " + (bytes ? why : "the file is missing") +
                 " (install fonts-dejavu-core); drawing boxes for letters");
    }
  }
  if (!built) f->atlas.buildPlaceholder(kFontBakeHeight);
  // The atlas must be complete by now, from whichever step, because its bitmap is uploaded here.
  f->texture = uploadTexture(f->atlas.atlas());
  return *fonts_.emplace(path, std::move(f)).first->second;
}

}  // namespace engine
