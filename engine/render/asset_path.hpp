#pragma once
// A content path to an asset file (a picture, a mesh, a font), as scene files
// write it: "demo/textures/stripes.png", or null / "" for none. Loading checks
// that the file exists through the load context; decoding happens when the
// renderer first needs it.

#include <string>
#include <string_view>

#include "engine/data/codec.hpp"

namespace engine {

class AssetPath {
 public:
  AssetPath() = default;
  AssetPath(std::string path) : path_(std::move(path)) {}
  AssetPath(const char* path) : path_(path) {}
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  friend bool operator==(const AssetPath&, const AssetPath&) = default;

 private:
  std::string path_;
};

// A picture shown by a material or a UI image.
using Picture = AssetPath;

template <>
struct Codec<AssetPath> {
  static void read(AssetPath& v, const json& j, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v = {};
      return;
    }
    if (!j.is_string()) throw FieldError("an asset path such as \"textures/grass.png\", or null");
    v = AssetPath(ctx.resolveAsset(j.get<std::string>()));
  }
  static json write(const AssetPath& v) { return v.empty() ? json(nullptr) : json(v.path()); }
};

}  // namespace engine
