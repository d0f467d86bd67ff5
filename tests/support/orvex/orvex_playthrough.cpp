/*
 * Connects the playthrough to Orvex's scenes: the level keys are preset, the bundle is mounted and
 * a scene opened from it, and unloading takes the mount away again. In between, the queries read
 * the Orvex_GameManager instance live on each call and give null, zero, empty or none when it is
 * missing. Play itself goes to the plane pilot and the robot gunner, which keep their own state.
 */
#include "tests/support/orvex/orvex_playthrough.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/orvex_ui_manager1.hpp"

namespace orvex_test {

namespace keys = launch::keys;
namespace scenes = launch::scenes;

orvex::Orvex_GameManager* OrvexLevel::manager() { return orvex::Orvex_GameManager::instance.get(); }

void OrvexLevel::preset(const playtest::PlaythroughOptions& options) {
  // Options count levels from 0: level 4 is stored as 5, and useMenu then taps "Level05".
  keys::Orvex_CurrentLevel.set(options.level + 1);
  if (options.fromMenu) keys::Orvex_UnlockLevels.set(options.level + 1);
}

bool OrvexLevel::load(engine::World& world, const playtest::PlaythroughOptions& options) {
  // The bundle's folder stands in for the downloaded bundle, mounted over the core content.
  bundle_ = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "orvex");
  engine::Content::get().mount(bundle_);
  // The scenes are registered before loadNow, because it is given a scene name rather than a path.
  auto& manager = world.system<engine::SceneManager>();
  manager.addScene({std::string(scenes::Orvex_MainMenu), "scenes/orvex_main_menu.json", "orvex"});
  manager.addScene({std::string(scenes::Orvex_LevelSelection), "scenes/orvex_level_selection.json", "orvex"});
  manager.addScene({std::string(scenes::Orvex_GamePlay), "scenes/orvex_gameplay.json", "orvex"});
  return manager.loadNow(std::string(options.fromMenu ? scenes::Orvex_MainMenu : scenes::Orvex_GamePlay), "start");
}

// Does nothing when load never mounted a bundle, or on a second call, since bundle_ is then null.
void OrvexLevel::unload() {
  if (bundle_) engine::Content::get().unmount(*bundle_);
  bundle_.reset();
}

engine::Ref<engine::Component> OrvexLevel::running() const { return engine::Ref<engine::Component>(manager()); }

void OrvexLevel::useMenu(playtest::Playthrough& play) {
  if (play.now() - lastMenuTap_ < 0.5) return;
  char button[64];
  std::snprintf(button, sizeof button, "Canvas/Levels/Level%02d", play.options().level + 1);
  // The time moves on only when a tap lands, so a button that could not be tapped is tried again
  // on the next call instead of half a second later.
  if (playtest::tapPath(play.world(), button)) lastMenuTap_ = play.now();
}

playtest::Outcome OrvexLevel::outcome() const {
  const auto* m = manager();
  const auto* ui = m ? m->UIRef.get() : nullptr;
  if (!ui) return playtest::Outcome::none;
  if (ui->gameWinDailog && ui->gameWinDailog->activeSelf()) return playtest::Outcome::won;
  if (ui->gameLoseDailog && ui->gameLoseDailog->activeSelf()) return playtest::Outcome::lost;
  return playtest::Outcome::none;
}

// The flag reads the other way round: the level is over while callOnce is false, and also when
// there is no manager.
bool OrvexLevel::over() const {
  const auto* m = manager();
  return !m || !m->callOnce;
}

engine::SceneObject* OrvexLevel::player() const {
  const auto* m = manager();
  return m ? m->player.get() : nullptr;
}

engine::SceneObject* OrvexLevel::objective() const {
  const auto* m = manager();
  // The index is checked at both ends: with three objectives, -1 and 3 both give null.
  if (!m || m->currentObjective < 0 || m->currentObjective >= static_cast<int>(m->objectives.size())) return nullptr;
  return m->objectives[static_cast<size_t>(m->currentObjective)].get();
}

int OrvexLevel::objectivesDone() const {
  const auto* m = manager();
  // The current index equals the number of objectives before it, so index 2 means two done; a
  // negative index counts as 0.
  return m ? std::max(m->currentObjective, 0) : 0;
}

std::vector<engine::SceneObject*> OrvexLevel::boxes() const {
  const auto* m = manager();
  if (!m) return {};
  // The story is read first; the mission dialog shows once it is closed.
  return {m->UIRef ? m->UIRef->storyDailog.get() : nullptr, m->missionDailog.get()};
}

std::vector<engine::SceneObject*> OrvexLevel::transformButtons() const {
  const auto* m = manager();
  return m ? std::vector<engine::SceneObject*>{m->transformBtn.get()} : std::vector<engine::SceneObject*>{};
}

engine::SceneObject* OrvexLevel::nextLevelButton() const {
  const auto* m = manager();
  return m && m->UIRef ? m->UIRef->nextBtn.get() : nullptr;
}

bool OrvexLevel::skill(playtest::Playthrough& play, std::set<std::string>& buttons) {
  engine::SceneObject* p = player();
  // The order matters: the gunner is asked only when the pilot returns false, so one call never
  // has both steering. Without a player neither runs.
  return p && (planePilot_(play, *p) || gunner_(play, *p, buttons));
}

int OrvexLevel::reward() const { return keys::Orvex_coins.get(0); }
int OrvexLevel::unlocked() const { return keys::Orvex_UnlockLevels.get(0); }

}  // namespace orvex_test
