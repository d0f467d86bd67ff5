#pragma once
// Packing a content folder into a bundle file.
//
// The folder holds "bundle.json": {"name": "kelda", "version": "3"} and,
// optionally, "scenes": [{"name", "file"}, ...] in the order they should be
// listed; without it every scenes/*.json is a scene, named by its "name"
// member (else its file name). Every other .json under templates/ is a
// template; everything else (but bundle.json and hidden files) is an asset.
// Scenes and templates are loaded with the game's own loader first, so a
// folder with bad content packs nothing. The manifest is the archive's first
// entry; entries carry a fixed date, so the same folder packs to the same bytes.
//
// A bundle runs mounted in front of the core content, so its files are checked
// the same way: the paths they name are looked up in the folder, then in `core`
// (by default the folder that holds it: content for content/kelda). Scripts and
// source code (a generator's .py) are refused: generators live in tools/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/manifest.hpp"

namespace engine {

struct PackResult {
  bool ok = false;
  BundleManifest manifest;
  std::vector<std::string> errors;
};

PackResult packBundle(const std::filesystem::path& folder, const std::filesystem::path& bundleFile);
// Over the given core content (nothing: the folder alone).
PackResult packBundle(const std::filesystem::path& folder, const std::filesystem::path& bundleFile,
                      const std::optional<std::filesystem::path>& core);

}  // namespace engine
