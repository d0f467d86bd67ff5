// The Vont menu: unlocked level buttons, the points line, starting a level or free roam.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_main_menu.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/playthrough.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/trace_reading.hpp"

namespace {

class VontMenu : public ::testing::Test {
 protected:
  VontMenu() {
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
  }
  ~VontMenu() override { engine::PreferenceStore::install(nullptr); }

  // The menu scene with its fifteen locked level buttons, run to its first frame.
  vont::Vont_MainMenu& openMenu() {
    auto& o = world.create("Menu");
    o.setActive(false);
    auto& menu = o.add<vont::Vont_MainMenu>();
    for (int i = 0; i < 4; ++i) menu.mainMenuScreens.push_back(&world.create("Screen" + std::to_string(i)));
    for (int i = 0; i < 15; ++i) {
      auto& tile = world.create("Level" + std::to_string(i + 1));
      auto& b = tile.add<engine::Button>();
      b.interactable = false;
      world.create("Lock", &tile);
      world.create("Done", &tile).setActive(false);
      menu.levelBtns.push_back(&b);
    }
    menu.rewardTxt = &world.create("Points").add<engine::Text>();
    o.setActive(true);
    world.frame(0.02f);
    return menu;
  }
  int interactableCount(const vont::Vont_MainMenu& menu) const {
    int n = 0;
    for (auto& b : menu.levelBtns) n += b->interactable ? 1 : 0;
    return n;
  }

  testing_support::TempDir dir{"vont-menu"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
};

TEST_F(VontMenu, LevelSelectionOpensTheUnlockedLevelsAndOneMore) {
  struct Case {
    int unlocked;
    int playable;
  };
  for (Case c : {Case{0, 1}, Case{3, 4}, Case{14, 15}}) {
    SCOPED_TRACE(c.unlocked);
    launch::keys::UnlockedLevels.set(c.unlocked);
    auto& menu = openMenu();
    menu.EnableLevelSelectionScreen();
    EXPECT_EQ(interactableCount(menu), c.playable);
    EXPECT_TRUE(menu.levelBtns[0]->interactable);
    EXPECT_TRUE(menu.mainMenuScreens[1]->activeSelf());
    EXPECT_FALSE(menu.mainMenuScreens[0]->activeSelf());
    // Won levels carry a tick, the ones still out of reach a padlock, the next one neither.
    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE(i);
      const engine::SceneObject& tile = menu.levelBtns[static_cast<size_t>(i)]->object();
      EXPECT_EQ(tile.find("Done")->activeSelf(), i < c.unlocked);
      EXPECT_EQ(tile.find("Lock")->activeSelf(), i >= c.playable);
    }
    world.clearScene();
  }
}

TEST_F(VontMenu, MainScreenShowsThePointsAndLevelButtonsStartLevels) {
  auto& menu = openMenu();
  EXPECT_EQ(menu.rewardTxt->text, "POINTS: 0");
  menu.OpenSelectedLevel(3);
  EXPECT_EQ(launch::keys::OpenSelectedLevel.get(), 2);
  EXPECT_TRUE(menu.mainMenuScreens[3]->activeSelf());
  EXPECT_TRUE(menu.sceneTo != nullptr);
  EXPECT_EQ(testing_support::analyticsTexts(trace), std::vector<std::string>{"Vont_MainMenu"});

  world.clearScene();
  launch::keys::Reward.set(250);
  EXPECT_EQ(openMenu().rewardTxt->text, "POINTS: 250");
}

// The generated menu scene as a player meets it: PLAY, then the FREE ROAM card,
// which loads the city as the level buttons do, in the background behind the
// loading screen (so that its first frames do not put the whole city on the
// GPU at once).
TEST(VontMenuScene, TheFreeRoamCardShowsTheLoadingScreenWhileTheCityLoads) {
  testing_support::Lockstep lockstep;
  testing_support::TempDir dir{"vont-menu-scene"};
  engine::PreferenceStore store(dir.path() / "prefs.json");
  engine::PreferenceStore::install(&store);
  engine::Content::get().setRoot(std::filesystem::path(VONT_SOURCE_DIR) / "content");
  // The menu travels in the main bundle; its folder stands in for the loaded bundle.
  auto mainBundle = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "main");
  engine::Content::get().mount(mainBundle);
  engine::trace::Capture trace;
  {
    engine::World world;
    world.system<engine::AudioSystem>();
    world.system<engine::InputSystem>();
    auto& scenes = world.system<engine::SceneManager>();
    world.system<engine::UiSystem>();
    scenes.readBuildList("scenes.json");
    ASSERT_TRUE(scenes.loadNow("scenes/vont_main_menu.json"));
    world.frames(10, 1.0f / 60);
    ASSERT_TRUE(playtest::tapPath(world, "Canvas/MainScreen/PlayButton"));
    world.frames(10, 1.0f / 60);
    ASSERT_TRUE(playtest::tapPath(world, "Canvas/ModeSelection/FreeRoamCard"));
    world.frame(1.0f / 60);
    EXPECT_EQ(scenes.activeSceneName(), "Vont_MainMenu");
    EXPECT_TRUE(world.find("Canvas/LoadingScreen")->activeInHierarchy());
    for (int i = 0; i < 600 && scenes.activeSceneName() != launch::scenes::Vont_GamePlayFreeMode; ++i)
      world.frame(1.0f / 60);
    EXPECT_EQ(scenes.activeSceneName(), launch::scenes::Vont_GamePlayFreeMode);
  }
  const auto loads = trace.named("scene");
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back().value("name", ""), "Vont_GamePlayFreeMode");
  EXPECT_EQ(loads.back().value("how", ""), "async");
  engine::Content::get().unmount(*mainBundle);
  engine::PreferenceStore::install(nullptr);
}

}  // namespace
