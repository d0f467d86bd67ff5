#pragma once
// Runs every JSON file of a content folder through the loader: the build list
// (scenes.json) and the scenes it names, scene files (with "objects") and
// template files (everything else under templates/). Other kinds of file are
// checked by the parts of the engine that read them, which register a check
// for the files they own (sounds, animation clips and controllers).
//
// A bundle folder (one holding bundle.json) is checked as it runs: mounted in
// front of the core content, so its scenes may name the core's templates,
// meshes and sounds. The bundle folders inside a core folder (content/kelda in
// content) are not part of its content; each is checked on its own.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/scene_file.hpp"

namespace engine {

struct ContentReport {
  int filesChecked = 0;
  std::vector<LoadError> errors;  // paths relative to the folder checked
};

// Checks the files of `root`. Paths they name are looked up in `root`, then in `core`
// (when given: the content a bundle is mounted over).
ContentReport checkContent(const std::filesystem::path& root, const std::optional<std::filesystem::path>& core);
// Checks `root` as it runs: a bundle folder over the folder that holds it, other folders alone.
ContentReport checkContent(const std::filesystem::path& root);

// Whether `folder` is a bundle folder (holds bundle.json).
bool isBundleFolder(const std::filesystem::path& folder);
// The folder a bundle folder is mounted over when it runs: the one that holds it
// (content for content/kelda).
std::filesystem::path coreContentOf(const std::filesystem::path& bundleFolder);
// The bundle folders directly inside `folder`, by name, sorted.
std::vector<std::string> bundleFoldersIn(const std::filesystem::path& folder);
// Why a file may not go into a bundle (a generator's script, source code), or
// nothing when it may. Generators live in tools/ and write their output into the folder.
std::optional<std::string> notBundleContent(const std::string& path);

// A check of one kind of content file: `owns` says whether a content path is
// of that kind; `check` reads it from `content` and appends what is wrong.
struct ContentFileCheck {
  std::function<bool(const std::string& path)> owns;
  std::function<void(const Content& content, const std::string& path, std::vector<LoadError>& errors)> check;
};
// Registers a check (at start-up, from the file that reads that kind of file).
bool addContentFileCheck(ContentFileCheck check);

}  // namespace engine
