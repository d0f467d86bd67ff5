#pragma once
// Game worlds for the benchmarks of whole scenes: the source tree's content
// mounted and a fresh preference store in the temporary folder for as long as
// a GameContent lives; a HeadlessWorld adds the systems a game scene needs
// (no renderer) and reads the build list.

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace bench_support {

inline std::filesystem::path contentFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

struct GameContent {
  GameContent() {
    engine::Content::get().mount(source);
    engine::PreferenceStore::install(&store);
  }
  ~GameContent() {
    engine::VirtualInput::get().clear();
    engine::PreferenceStore::install(nullptr);
    engine::Content::get().unmount(*source);
  }
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  std::shared_ptr<engine::DirectorySource> source = std::make_shared<engine::DirectorySource>(contentFolder());
  engine::PreferenceStore store{std::filesystem::temp_directory_path() / "vont-bench-prefs.json"};
};

struct HeadlessWorld : GameContent {
  HeadlessWorld() {
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    scenes = &world.system<engine::SceneManager>();
    world.system<engine::UiSystem>();
    scenes->readBuildList("scenes.json");
  }
  engine::World world;
  engine::SceneManager* scenes = nullptr;
};

}  // namespace bench_support
