// Orvex's two generated menu scenes, from the orvex bundle's folder mounted over
// the core content as the downloaded bundle is: the main menu goes on to the
// level selection by itself, the selection opens the unlocked level buttons,
// BACK comes round to the selection again, HUB leaves for the hub, and a level
// button stores its level and loads the gameplay scene. Taps only.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/playthrough.hpp"
#include "tests/support/temp_dir.hpp"

namespace orvex_test {
namespace {

namespace fs = std::filesystem;
namespace keys = launch::keys;
namespace scenes = launch::scenes;

// Runs the menu scenes from the content folders in a headless world, frame by frame. The fixture
// installs a temporary preference store, mounts the content and registers the scenes by name; the
// tests then set the unlocked level, open the menu, tap objects by path and wait for the next
// scene to become active. Preferences carry the state between scenes: the unlocked level goes in,
// the chosen level comes out. An unlocked level has to be set before openMenu, as the tests look
// at the buttons right after it.
constexpr float kFrame = 1.0f / 30;
constexpr const char* kLevels = "Canvas/Levels";

class OrvexMenuScenes : public ::testing::Test {
 protected:
  OrvexMenuScenes() {
    // Built in the body and installed before any test touches a key, so the tests read and write a
    // file in the temporary directory.
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
    const fs::path content = fs::path(VONT_SOURCE_DIR) / "content";
    engine::Content::get().setRoot(content);
    for (const char* folder : {"main", "orvex"}) {
      // The shared pointers are kept because the destructor unmounts these same objects.
      bundles.push_back(std::make_shared<engine::DirectorySource>(content / folder));
      engine::Content::get().mount(bundles.back());
    }
    manager.addScene({std::string(scenes::Orvex_MainMenu), "scenes/orvex_main_menu.json", "orvex"});
    manager.addScene({std::string(scenes::Orvex_LevelSelection), "scenes/orvex_level_selection.json", "orvex"});
    // A stand-in for the level scene: only its arrival is looked at here.
    dir.write("stand-in/scenes/orvex_gameplay_stand_in.json",
              R"({"name": "Orvex_GamePlay", "objects": [{"name": "StandIn"}]})");
    bundles.push_back(std::make_shared<engine::DirectorySource>(dir.path() / "stand-in"));
    engine::Content::get().mount(bundles.back());
    manager.addScene({std::string(scenes::Orvex_GamePlay), "scenes/orvex_gameplay_stand_in.json", "orvex"});
    manager.addScene({std::string(scenes::Main), "scenes/hub.json", "main"});
  }
  ~OrvexMenuScenes() override {
    // The world goes first, while the content and the preferences its objects may use are still in
    // place. From here on the manager reference is dead. The global store pointer is cleared last,
    // before the store member is destroyed.
    world.reset();
    for (auto& b : bundles) engine::Content::get().unmount(*b);
    engine::Content::get().clear();
    engine::PreferenceStore::install(nullptr);
  }

  // Frames until `scene` is the active one; false after `limit` frames.
  bool reach(std::string_view scene, int limit = 90) {
    // The name is checked before each frame, so a scene that is already active costs none; the
    // default 90 frames are 3 s at 1/30 s each.
    for (int i = 0; i < limit && manager.activeSceneName() != scene; ++i) world->frame(kFrame);
    return manager.activeSceneName() == scene;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  void openMenu() {
    ASSERT_TRUE(manager.loadNow(std::string(scenes::Orvex_MainMenu), "start"));
    ASSERT_TRUE(reach(scenes::Orvex_LevelSelection)) << "the main menu goes on by itself";
    // A further frame after the arrival, so that the tests see the selection once it has been
    // updated.
    frames(1);
  }
  bool interactable(int level) {
    engine::SceneObject* levels = world->find(kLevels);
    // Levels count from 1 and children from 0: level 3 is child 2. The child and its Button must
    // exist.
    return levels && levels->child(static_cast<size_t>(level - 1))->get<engine::Button>()->interactable;
  }

  testing_support::Lockstep lockstep;
  testing_support::TempDir dir{"orvex-menu-scenes"};
  // Declared after dir, whose directory holds its file, so it is destroyed before that directory
  // is.
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  std::vector<std::shared_ptr<engine::ContentSource>> bundles;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  // Bound to the world above, which must therefore be declared first.
  engine::SceneManager& manager = engine::SceneManager::of(*world);
};

TEST_F(OrvexMenuScenes, TwelveLevelButtonsOpenUpToTheUnlockedLevel) {
  keys::Orvex_UnlockLevels.set(3);
  openMenu();
  ASSERT_NE(world->find(kLevels), nullptr);
  EXPECT_EQ(world->find(kLevels)->children().size(), 12u);
  // Checks both sides of the limit: 1 to 3 open, 4 to 12 closed.
  for (int level = 1; level <= 12; ++level) EXPECT_EQ(interactable(level), level <= 3) << "level " << level;
  EXPECT_FALSE(world->find("Canvas/LoadingDailog")->activeSelf());
}

TEST_F(OrvexMenuScenes, AFreshInstallOpensLevelOneOnly) {
  openMenu();
  EXPECT_TRUE(interactable(1));
  EXPECT_FALSE(interactable(2));
  EXPECT_EQ(keys::Orvex_UnlockLevels.get(), 1);
}

TEST_F(OrvexMenuScenes, BackComesRoundThroughTheMainMenuToTheSelection) {
  openMenu();
  ASSERT_TRUE(playtest::tapPath(*world, "Canvas/BackButton"));
  EXPECT_TRUE(world->find("Canvas/LoadingDailog")->activeSelf());
  // The main menu has to be seen first: the selection may still be active just after the tap, and
  // waiting for it alone could succeed without any scene change.
  ASSERT_TRUE(reach(scenes::Orvex_MainMenu));
  EXPECT_TRUE(reach(scenes::Orvex_LevelSelection));
}

TEST_F(OrvexMenuScenes, HubLeavesForTheHub) {
  openMenu();
  ASSERT_TRUE(playtest::tapPath(*world, "Canvas/HubButton"));
  EXPECT_TRUE(reach(scenes::Main));
}

TEST_F(OrvexMenuScenes, ALevelButtonStoresItsLevelAndLoadsTheGamePlay) {
  keys::Orvex_UnlockLevels.set(2);
  openMenu();
  EXPECT_FALSE(playtest::tapPath(*world, "Canvas/Levels/Level03")) << "locked";
  ASSERT_TRUE(playtest::tapPath(*world, "Canvas/Levels/Level02"));
  // Read before the wait below, so the level must be stored by the tap and not by the scene that
  // loads.
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(), 2);
  EXPECT_TRUE(world->find("Canvas/LoadingDailog")->activeSelf());
  ASSERT_TRUE(reach(scenes::Orvex_GamePlay));
  EXPECT_NE(world->find("StandIn"), nullptr);
}

}  // namespace
}  // namespace orvex_test
