#include "tests/support/kelda/kelda_playthrough.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda_test {

namespace {

constexpr size_t kWinPanel = 1, kLosePanel = 2;  // in Kelda_UIManager's UIScreens
constexpr long long kThrottleFinger = 7;  // a touch of its own, apart from the mouse (0)
constexpr float kRudderSlack = 3;        // degrees off course the ship sails on without turning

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
  // The level scene by name, as the loaded bundle lists it: the menu and the next-level button load it so.
  auto& scenes = world.system<engine::SceneManager>();
  const std::string level(launch::scenes::Kelda_GamePlay);
  scenes.addScene({level, "scenes/kelda_gameplay.json", "kelda"});
  return scenes.loadNow(options.fromMenu ? "scenes/kelda_main_menu.json" : level, "start");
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

bool KeldaLevel::skill(playtest::Playthrough& play, std::set<std::string>& buttons) {
  engine::SceneObject* ship = player();
  engine::SceneObject* goal = objective();
  if (!ship || !goal || !kelda::isShip(ship)) return false;
  // Full throttle: a finger pressed near the right end of the slider's track and lifted.
  auto* m = manager();
  engine::Slider* throttle = m && m->uiMan ? m->uiMan->shipAccelSlider.get() : nullptr;
  if (throttle && throttle->value < 0.5f) {
    auto& ui = engine::UiSystem::of(play.world());
    for (const engine::UiNode& node : ui.layout())
      if (node.object == &throttle->object()) {
        const engine::vec2 at{node.rect.min.x + node.rect.size().x * 0.95f, node.rect.min.y + node.rect.size().y * 0.5f};
        ui.pointer(engine::UiSystem::PointerKind::down, at, kThrottleFinger);
        ui.pointer(engine::UiSystem::PointerKind::up, at, kThrottleFinger);
      }
  }
  // The rudder toward the nearest shown part of the objective (the next ring, the berth).
  engine::vec3 target = goal->position();
  float best = 1e9f;
  for (size_t i = 0; i < goal->childCount(); ++i)
    if (engine::SceneObject* c = goal->child(i); c->activeInHierarchy()) {
      const float d = playtest::flatDistance(c->position(), ship->position());
      if (d < best) {
        best = d;
        target = c->position();
      }
    }
  const float error = playtest::turnTo(playtest::headingOf(ship->forward()), playtest::headingOf(target - ship->position()));
  if (error > kRudderSlack) buttons.insert("Right");
  if (error < -kRudderSlack) buttons.insert("Left");
  return true;
}

int KeldaLevel::reward() const { return launch::keys::Kelda2_Reward.get(); }
int KeldaLevel::unlocked() const { return launch::keys::Kelda2_UnlockedLevels.get(); }

}  // namespace kelda_test
