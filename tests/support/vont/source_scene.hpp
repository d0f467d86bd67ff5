#pragma once
// A generated scene read straight from the source tree's content/ (no bundle),
// for tests that check what the generators laid out.

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"

namespace vont_test {

inline engine::LoadedScene loadSourceScene(std::string_view file) {
  engine::Content content;
  content.mount(std::make_shared<engine::DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
  engine::SceneFiles files(content);
  return files.loadScene(file);
}

}  // namespace vont_test
