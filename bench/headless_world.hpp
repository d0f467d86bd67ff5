#pragma once
// A headless game world as the benchmarks of whole scenes use it: the source
// tree's content mounted, a fresh preference store in the temporary folder,
// the systems a game scene needs (no renderer) and the build list read.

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

struct HeadlessWorld {
  HeadlessWorld() {
    source = std::make_shared<engine::DirectorySource>(contentFolder());
    engine::Content::get().mount(source);
    store = std::make_unique<engine::PreferenceStore>(std::filesystem::temp_directory_path() / "vont-bench-prefs.json");
    engine::PreferenceStore::install(store.get());
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    scenes = &world.system<engine::SceneManager>();
    world.system<engine::UiSystem>();
    scenes->readBuildList("scenes.json");
  }
  ~HeadlessWorld() {
    engine::VirtualInput::get().clear();
    engine::PreferenceStore::install(nullptr);
    engine::Content::get().unmount(*source);
  }
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  std::shared_ptr<engine::DirectorySource> source;
  std::unique_ptr<engine::PreferenceStore> store;
  engine::World world;
  engine::SceneManager* scenes = nullptr;
};

}  // namespace bench_support
