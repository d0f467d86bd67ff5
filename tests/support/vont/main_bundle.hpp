#pragma once
// The main bundle's folder (the hub and the Vont menu) mounted for a test's
// length, standing in for the loaded bundle, with its scene names known to the
// world's scene manager, so that a scene can leave for "Vont_MainMenu". Made
// once the playthrough has set up its content.

#include <filesystem>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"

namespace vont_test {

struct MainBundle {
  std::shared_ptr<engine::ContentSource> source = std::make_shared<engine::DirectorySource>(
      std::filesystem::path(VONT_SOURCE_DIR) / "content" / "main");
  explicit MainBundle(engine::World& world) {
    engine::Content::get().mount(source);
    world.system<engine::SceneManager>().addScene({"Vont_MainMenu", "scenes/vont_main_menu.json", "main"});
  }
  ~MainBundle() { engine::Content::get().unmount(*source); }
  MainBundle(const MainBundle&) = delete;
  MainBundle& operator=(const MainBundle&) = delete;
};

}  // namespace vont_test
