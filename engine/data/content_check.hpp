#pragma once
// Runs every JSON file of a content folder through the loader: the build list
// (scenes.json) and the scenes it names, scene files (with "objects") and
// template files (everything else under templates/).

#include <filesystem>
#include <vector>

#include "engine/data/scene_file.hpp"

namespace engine {

struct ContentReport {
  int filesChecked = 0;
  std::vector<LoadError> errors;
};

ContentReport checkContent(const std::filesystem::path& root);

}  // namespace engine
