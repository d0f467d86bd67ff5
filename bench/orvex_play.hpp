#pragma once
// Orvex's gameplay in a benchmark: the core content with the packed orvex bundle
// over it and a fresh preference store, and a level taken into play as a
// player's taps do (story and mission closed) with the throttle held.

#include <filesystem>
#include <memory>

#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/orvex_ui_manager1.hpp"

namespace bench_support {

// For as long as it lives. `level`: "Orvex_CurrentLevel", from 1.
struct OrvexContent {
  explicit OrvexContent(int level) {
    engine::SceneFiles::shared().clearTemplates();
    engine::Content::get().setRoot(std::filesystem::path(VONT_SOURCE_DIR) / "content");
    engine::PreferenceStore::install(&store);
    store.setInt("Orvex_CurrentLevel", level);
    store.setInt("Orvex_UnlockLevels", level);
  }
  ~OrvexContent() {
    engine::VirtualInput::get().clear();
    if (bundle) bundle->unload();
    engine::PreferenceStore::install(nullptr);
  }
  // Once the world exists: the bundle's scenes go to the current world.
  bool load() {
    bundle = engine::loadBundle(std::filesystem::path(VONT_BINARY_DIR) / "bundles" / "orvex.bundle");
    return bundle != nullptr;
  }
  engine::log::Capture quiet;
  engine::PreferenceStore store;
  std::shared_ptr<engine::ContentBundle> bundle;
};

// The running level's manager with its story and mission closed and the throttle
// held; null when the scene has no manager or does not play level `level` (the
// bundle has no such level: the manager then plays the first).
inline orvex::Orvex_GameManager* playLevel(int level) {
  orvex::Orvex_GameManager* manager = orvex::Orvex_GameManager::instance.get();
  if (!manager || !manager->UIRef || manager->level() != level) return nullptr;
  manager->UIRef->StoryOK();
  manager->DeActiveMissionDailog();
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);
  return manager;
}

}  // namespace bench_support
