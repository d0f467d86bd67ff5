// pack-bundle: packs a content folder into a bundle file (a zip archive with a
// manifest; see engine/bundle/pack.hpp). The folder is checked as it runs,
// mounted over the core content: the folder that holds it, or CORE_DIR.
//
//   pack-bundle [--core CORE_DIR] FOLDER BUNDLE_FILE

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/pack.hpp"
#include "engine/data/content_check.hpp"

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> core;
  std::vector<std::string> paths;
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") help = true;
    else if (arg == "--core" && i + 1 < argc) core = argv[++i];
    else paths.push_back(arg);
  }
  if (help || paths.size() != 2) {
    (help ? std::cout : std::cerr) << "usage: pack-bundle [--core CORE_DIR] FOLDER BUNDLE_FILE\n";
    return help ? 0 : 2;
  }
  const std::string& folder = paths[0];
  const std::string& bundle = paths[1];
  engine::PackResult result = engine::packBundle(folder, bundle, core ? core : engine::coreContentOf(folder));
  for (auto& e : result.errors) std::cerr << "pack-bundle: " << e << '\n';
  if (!result.ok) return 1;
  std::cout << "pack-bundle: " << bundle << ": bundle '" << result.manifest.name << "' version "
            << result.manifest.version << ", " << result.manifest.scenes.size() << " scene(s), "
            << result.manifest.templates.size() << " template(s), " << result.manifest.assets.size()
            << " asset(s)\n";
  return 0;
}
