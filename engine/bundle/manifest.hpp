#pragma once
// A content bundle's manifest, the entry "manifest.json" at the root of the
// bundle's zip archive:
//   {"format": 1, "name": "kelda", "version": "3",
//    "scenes": [{"name": "Kelda_MainMenu", "file": "scenes/kelda_main_menu.json"}, ...],
//    "templates": ["templates/robot.json", ...],
//    "assets": ["textures/road.png", ...]}
// "name" is a bare name (letters, digits, "_", "-", "."); every file is a safe
// content path held by the archive; scene names are unique.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct BundleScene {
  std::string name;
  std::string file;
};

struct BundleManifest {
  static constexpr const char* kEntry = "manifest.json";
  static constexpr int kFormat = 1;

  std::string name;
  std::string version;
  std::vector<BundleScene> scenes;
  std::vector<std::string> templates;
  std::vector<std::string> assets;

  nlohmann::json toJson() const;
  // Every file the manifest names.
  std::vector<std::string> files() const;
};

// Reads a manifest's text; on failure returns false with the first problem in
// `error` (a JSON path and what was expected there).
bool parseManifest(std::string_view text, BundleManifest& out, std::string& error);
bool isBundleName(std::string_view name);

}  // namespace engine
