#include "tests/support/vont/vont_playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_ui_manager.hpp"

namespace vont_test {

namespace {

constexpr size_t kWinPanel = 2, kLosePanel = 3;  // in Vont_UIManager's UIScreens

constexpr std::string_view kEnemyTags[] = {"Enemy", "EnemyTerrorist", "EnemyCar", "EnemyTank", "ShootTarget"};

}  // namespace

vont::Vont_GameManager* VontLevel::manager() { return vont::Vont_GameManager::instance; }

vont::Vont_UIManager* VontLevel::ui() {
  auto* m = manager();
  return m ? m->uiMan.get() : nullptr;
}

VontLevel::VontLevel() : MissionLevel({kWinPanel, kLosePanel}) {}

void VontLevel::preset(const PlaythroughOptions& options) { launch::keys::OpenSelectedLevel.set(options.level); }

bool VontLevel::load(engine::World& world, const PlaythroughOptions& options) {
  auto& scenes = world.system<engine::SceneManager>();
  if (!options.fromMenu) return scenes.loadNow(launch::scenes::Vont_GamePlay, "start");
  // The menu travels in the main bundle; its folder stands in for the loaded bundle.
  menuContent_ = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "main");
  engine::Content::get().mount(menuContent_);
  return scenes.loadNow("scenes/vont_main_menu.json", "start");
}

void VontLevel::unload() {
  if (menuContent_) engine::Content::get().unmount(*menuContent_);
  menuContent_.reset();
}

void VontLevel::useMenu(playtest::Playthrough& play) {
  // The menu's screens in turn: PLAY, MISSIONS, then the level's button; a tap every half second.
  if (play.now() - lastMenuTap_ < 0.5) return;
  char level[64];
  std::snprintf(level, sizeof level, "Canvas/LevelSelection/Grid/Level%02d", play.options().level + 1);
  for (const char* path : {static_cast<const char*>(level), "Canvas/ModeSelection/MissionsCard", "Canvas/MainScreen/PlayButton"})
    if (playtest::tapPath(play.world(), path)) {
      lastMenuTap_ = play.now();
      return;
    }
}

std::vector<engine::SceneObject*> VontLevel::transformButtons() const {
  auto* m = manager();
  if (!m) return {};
  return {m->carToRobBtn.get(), m->bikeToRobBtn.get(), m->robToCarBtn.get(), m->robToBikeBtn.get()};
}

int VontLevel::reward() const { return launch::keys::Reward.get(); }
int VontLevel::unlocked() const { return launch::keys::UnlockedLevels.get(); }

bool VontLevel::skill(playtest::Playthrough& play, std::set<std::string>& buttons) {
  engine::SceneObject* robot = player();
  if (!robot || playtest::vehicleOf(*robot) != playtest::Vehicle::robot) return false;
  engine::SceneObject& p = *robot;
  // Enemies farther than this are walked toward first (the objective sits among them).
  constexpr float kEngageRange = 28;
  engine::SceneObject* nearest = nullptr;
  float best = 1e9f;
  for (auto tag : kEnemyTags)
    for (auto* e : play.world().findAllWithTag(tag)) {
      const float d = playtest::flatDistance(e->position(), p.position());
      if (e->activeInHierarchy() && d < best) {
        best = d;
        nearest = e;
      }
    }
  if (!nearest) return false;
  if (best > kEngageRange) {
    // Out of range: walk up to it when it is what the active objective asks for, else carry on.
    engine::SceneObject* active = objective();
    bool wanted = false;
    for (auto* o = nearest; o && active; o = o->parent())
      if (o == active) wanted = true;
    if (!wanted) return false;
    playtest::walkToward(p, nearest->position());
    return true;
  }
  // The gun sits off the robot's centre line: face the heading that puts the bullets' line through the enemy.
  float side = 0;
  if (auto* c = p.get<vont::Vont_PlayerController>(); c && c->bullets)
    side = glm::dot(c->bullets->object().position() - p.position(), p.right());
  const float distance = std::max(best, std::abs(side) + 0.5f);
  const float wanted = playtest::headingOf(nearest->position() - p.position()) - glm::degrees(std::asin(side / distance));
  const float error = playtest::turnTo(playtest::headingOf(p.forward()), wanted);
  // A faint push toward that heading turns the robot on the spot (the character turns to its move).
  auto& in = engine::VirtualInput::get();
  const float a = glm::radians(wanted);
  playtest::walkToward(p, p.position() + engine::vec3(std::sin(a), 0, std::cos(a)) * 10.0f);
  in.setAxis("Vertical", in.axisRaw("Vertical") * 0.05f);
  in.setAxis("Horizontal", in.axisRaw("Horizontal") * 0.05f);
  // Fire when the bullets' line passes within a hand's width of the enemy's middle.
  const float miss = std::abs(std::sin(glm::radians(error))) * best;
  if (miss < 0.25f) {
    buttons.insert("FireBullets");
    if (static_cast<int>(play.now() * 2) % 2 == 0) buttons.insert("FireMissile");
  }
  return true;
}

}  // namespace vont_test
