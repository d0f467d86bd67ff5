#include "tests/support/kelda/kelda_playthrough.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda_test {

namespace {

constexpr size_t kWinPanel = 1, kLosePanel = 2;  // in Kelda_UIManager's UIScreens

}  // namespace

kelda::Kelda_GameManager* KeldaLevel::manager() { return kelda::Kelda_GameManager::instance; }

KeldaLevel::KeldaLevel() : MissionLevel({kWinPanel, kLosePanel}) {}

void KeldaLevel::preset(const playtest::PlaythroughOptions& options) {
  launch::keys::Kelda2_OpenSelectedLevel.set(options.level);
}

bool KeldaLevel::load(engine::World& world, const playtest::PlaythroughOptions& options) {
  // The bundle's folder stands in for the downloaded bundle, mounted over the core content.
  bundle_ = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "kelda");
  engine::Content::get().mount(bundle_);
  auto& scenes = world.system<engine::SceneManager>();
  return scenes.loadNow(options.fromMenu ? "scenes/kelda_main_menu.json" : "scenes/kelda_gameplay.json", "start");
}

void KeldaLevel::unload() {
  if (bundle_) engine::Content::get().unmount(*bundle_);
  bundle_.reset();
}

void KeldaLevel::useMenu(playtest::Playthrough& play) {
  // The menu opens on the level selection: the page arrow until the level's page shows, then its button.
  if (play.now() - lastMenuTap_ < 0.5) return;
  const int level = play.options().level;
  char button[80];
  std::snprintf(button, sizeof button, "Canvas/LevelSelection/LevelPages/Page%d/Level%02d", level / 3, level + 1);
  for (const char* path : {static_cast<const char*>(button), "Canvas/LevelSelection/NextPage"})
    if (playtest::tapPath(play.world(), path)) {
      lastMenuTap_ = play.now();
      return;
    }
}

std::vector<engine::SceneObject*> KeldaLevel::transformButtons() const {
  auto* m = manager();
  if (!m) return {};
  return {m->robToFordBtn.get(), m->fordToRobBtn.get(), m->robToGTRBtn.get(), m->gtrToRobBtn.get()};
}

int KeldaLevel::reward() const { return launch::keys::Kelda2_Reward.get(); }
int KeldaLevel::unlocked() const { return launch::keys::Kelda2_UnlockedLevels.get(); }

}  // namespace kelda_test
