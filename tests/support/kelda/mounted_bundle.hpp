#pragma once
// The source tree's core content with the kelda bundle's folder mounted over
// it, for as long as the object lives: the content a player's game reads once
// the bundle is downloaded.

#include <filesystem>
#include <memory>

#include "engine/data/content.hpp"

namespace kelda_test {

class MountedBundle {
 public:
  MountedBundle()
      : core_(std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content")),
        bundle_(std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" /
                                                          "kelda")) {
    engine::Content::get().mount(core_);
    engine::Content::get().mount(bundle_);
  }
  ~MountedBundle() {
    engine::Content::get().unmount(*bundle_);
    engine::Content::get().unmount(*core_);
  }
  MountedBundle(const MountedBundle&) = delete;
  MountedBundle& operator=(const MountedBundle&) = delete;

 private:
  std::shared_ptr<engine::DirectorySource> core_, bundle_;
};

}  // namespace kelda_test
