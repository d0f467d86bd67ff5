// pack-bundle: packs a content folder into a bundle file (a zip archive with a
// manifest; see engine/bundle/pack.hpp).
//
//   pack-bundle FOLDER BUNDLE_FILE

#include <iostream>
#include <string>

#include "engine/bundle/pack.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    bool help = argc == 2 && std::string(argv[1]) == "--help";
    (help ? std::cout : std::cerr) << "usage: pack-bundle FOLDER BUNDLE_FILE\n";
    return help ? 0 : 2;
  }
  engine::PackResult result = engine::packBundle(argv[1], argv[2]);
  for (auto& e : result.errors) std::cerr << "pack-bundle: " << e << '\n';
  if (!result.ok) return 1;
  std::cout << "pack-bundle: " << argv[2] << ": bundle '" << result.manifest.name << "' version "
            << result.manifest.version << ", " << result.manifest.scenes.size() << " scene(s), "
            << result.manifest.templates.size() << " template(s), " << result.manifest.assets.size()
            << " asset(s)\n";
  return 0;
}
