#pragma once
// Runs every JSON file of a content folder through the loader: the build list
// (scenes.json) and the scenes it names, scene files (with "objects") and
// template files (everything else under templates/). Other kinds of file are
// checked by the parts of the engine that read them, which register a check
// for the files they own (sounds, animation clips and controllers).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/scene_file.hpp"

namespace engine {

struct ContentReport {
  int filesChecked = 0;
  std::vector<LoadError> errors;
};

ContentReport checkContent(const std::filesystem::path& root);

// A check of one kind of content file: `owns` says whether a content path is
// of that kind; `check` reads it from `content` and appends what is wrong.
struct ContentFileCheck {
  std::function<bool(const std::string& path)> owns;
  std::function<void(const Content& content, const std::string& path, std::vector<LoadError>& errors)> check;
};
// Registers a check (at start-up, from the file that reads that kind of file).
bool addContentFileCheck(ContentFileCheck check);

}  // namespace engine
