// The Orvex menus with real scene files: the main menu that passes straight on
// to the level selection, the unlocked level buttons, and the held-back load of
// the chosen level.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_level_selection.hpp"
#include "game/orvex/orvex_main_menu.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/trace_reading.hpp"

namespace orvex_test {
namespace {

namespace keys = launch::keys;

// The level selection scene: twelve locked buttons and the loading panel.
std::string levelSelectionScene() {
  // The loop writes a comma before each button except the first, which keeps the joined list valid
  // as a JSON array. For i = 2 it adds `,{"name": "Level2", ...}`. The buttons start locked, so
  // any a test finds open was opened by the selection's own code.
  std::string buttons;
  for (int i = 1; i <= 12; ++i)
    buttons += std::string(i > 1 ? "," : "") + R"({"name": "Level)" + std::to_string(i) +
               R"(", "components": [{"type": "Button", "interactable": false}]})";
  // The selection component refers to its buttons and panel by id, not by name, so the ids
  // "buttons" and "loading" must match the objects above it. The tests look the same objects up by
  // their names.
  return R"({"name": "Orvex_LevelSelection", "objects": [
      {"name": "Buttons", "id": "buttons", "children": [)" +
         buttons + R"(]},
      {"name": "Loading", "id": "loading", "active": false},
      {"name": "Selection", "components": [{"type": "AudioSource", "playOnAwake": false},
        {"type": "Orvex_LevelSelection", "levels": {"object": "buttons"}, "LoadingDailog": {"object": "loading"}}]}]})";
}

// Each test gets a fresh folder with three small scene files, an empty preference store and its
// own world. The scenes are loaded through the scene manager from those files, so the hand-over
// between menus runs as real scene changes.
class OrvexMenus : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  OrvexMenus() {
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
    dir.write("content/scenes/selection.json", levelSelectionScene());
    dir.write("content/scenes/menu.json", R"({"name": "Orvex_MainMenu", "objects": [
        {"name": "Loading", "id": "loading", "active": false},
        {"name": "Menu", "components": [{"type": "AudioSource", "playOnAwake": false},
          {"type": "Orvex_MainMenu", "LoadingDailog": {"object": "loading"}}]}]})");
    dir.write("content/scenes/gameplay.json", R"({"name": "Orvex_GamePlay", "objects": [{"name": "InGamePlay"}]})");
    engine::Content::get().setRoot(dir.path() / "content");
    // Each entry pairs a scene's name with its file under the content root. A scene is asked for
    // by name, and the failing-load test swaps this list for one that lacks the game play.
    scenes.setBuildList({{"Orvex_MainMenu", "scenes/menu.json", ""},
                         {"Orvex_LevelSelection", "scenes/selection.json", ""},
                         {"Orvex_GamePlay", "scenes/gameplay.json", ""}});
  }
  // The content root, the installed store and the banner instance are reached globally and would
  // carry over into the next test. This body runs before the members are destroyed, so the store
  // pointer is withdrawn while the store still exists.
  ~OrvexMenus() override {
    engine::Content::get().clear();
    engine::PreferenceStore::install(nullptr);
    launch::BannerAd::instance.reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  // Frames until the named scene is the active one (at most `limit`).
  bool reach(std::string_view scene, int limit = 60) {
    // The name is tested before each frame, so no further frame runs once the scene is active. The
    // default limit of 60 frames is one second at kFrame.
    for (int i = 0; i < limit && scenes.activeSceneName() != scene; ++i) world.frame(kFrame);
    return scenes.activeSceneName() == scene;
  }
  void openSelection() {
    // A failed ASSERT returns from this helper only, and the calling test goes on. The frame that
    // follows lets the new scene's components run before a test reads the buttons.
    ASSERT_TRUE(scenes.loadNow("Orvex_LevelSelection"));
    frames(1);
  }
  orvex::Orvex_LevelSelection* selection() const {
    // Gives null when no selection scene is loaded. The pointer is good only while that scene
    // lives, so the tests ask again after each scene change.
    auto found = world.findObjectsOfType<orvex::Orvex_LevelSelection>();
    return found.empty() ? nullptr : found.front();
  }
  int interactable() const {
    int n = 0;
    // Each flag adds 0 or 1, so the sum is the number of open buttons. Every child of Buttons must
    // carry a Button, as the twelve in the scene file do.
    for (auto& b : world.find("Buttons")->children()) n += b->get<engine::Button>()->interactable;
    return n;
  }

  testing_support::Lockstep lockstep;
  testing_support::TempDir dir{"orvex-menus"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
  // Bound to the manager that belongs to `world`, so it has to be declared after it.
  engine::SceneManager& scenes = engine::SceneManager::of(world);
};

TEST_F(OrvexMenus, UnlockedLevelsOpenTheirButtons) {
  struct Case {
    int stored, open, storedAfter;
  } cases[] = {
      {0, 1, 1},     // a fresh install: level 1, and 1 is stored
      {5, 5, 5},     // levels 1 to 5; 6 to 12 stay shut
      {12, 12, 12},  // every level
      {40, 12, 12},  // a tampered store opens no more than there are
      {-3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The stored number goes in before the scene is opened, because the buttons are set as the
    // selection starts. Each case loads the scene afresh, so buttons opened by the case before do
    // not count.
    keys::Orvex_UnlockLevels.set(c.stored);
    openSelection();
    EXPECT_EQ(interactable(), c.open);
    EXPECT_TRUE(world.find("Buttons")->child(0)->get<engine::Button>()->interactable);
    EXPECT_EQ(keys::Orvex_UnlockLevels.get(), c.storedAfter);
    // The component holds the number after it was brought into range: a stored 40 gives 12 and a
    // stored -3 gives 1.
    EXPECT_EQ(selection()->unlockLevels, c.open);
  }
}

TEST_F(OrvexMenus, ChoosingALevelStoresItBeforeLoadingTheGamePlay) {
  openSelection();
  // Put to 0 first, so the 1 read back below can only have come from SelectLevel.
  keys::Orvex_CurrentLevel.set(0);
  selection()->SelectLevel(1);
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(), 1);
  EXPECT_TRUE(world.find("Loading")->activeSelf());
  ASSERT_TRUE(reach("Orvex_GamePlay"));
  EXPECT_NE(world.find("InGamePlay"), nullptr);
}

TEST_F(OrvexMenus, TheChosenLevelIsHeldAtNineTenthsThenLetGoOnce) {
  openSelection();
  // A Ref turns empty when its object is destroyed, which a plain pointer would not show. The test
  // relies on that after the scene change.
  engine::Ref<orvex::Orvex_LevelSelection> chooser(selection());
  chooser->SelectLevel(2);
  // The test keeps its own handle, since the load is still read after the component that started
  // it is gone.
  const engine::SceneLoadHandle load = chooser->asyncLevelLoad;
  ASSERT_TRUE(load);
  EXPECT_FALSE(load->allowSceneActivation);
  // Frames until the load waits at 0.9 with the selection still showing.
  for (int i = 0; i < 60 && load->progress < 0.9f; ++i) world.frame(kFrame);
  ASSERT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(scenes.activeSceneName(), "Orvex_LevelSelection");
  EXPECT_TRUE(chooser->callOnce);
  world.frame(kFrame);  // the selection sees it and lets it go; the scene changes at the frame's end
  EXPECT_TRUE(load->allowSceneActivation);
  EXPECT_FALSE(chooser);  // gone with its scene
  EXPECT_EQ(scenes.activeSceneName(), "Orvex_GamePlay");
  frames(10);
  // The ten extra frames give a second load time to show up. Counting the trace's "scene" events
  // for the game play then proves that the load was released once.
  int loads = 0;
  for (auto& e : trace.named("scene")) loads += e.value("name", "") == "Orvex_GamePlay";
  EXPECT_EQ(loads, 1);
}

TEST_F(OrvexMenus, ATapDuringTheLoadIsIgnored) {
  openSelection();
  selection()->SelectLevel(3);
  selection()->SelectLevel(7);
  // Level 3 was chosen first, so neither the later level nor the way back may replace it. The 30
  // frames after the arrival would reveal a main menu load that had been queued behind it.
  selection()->BackButton();
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(), 3);
  ASSERT_TRUE(reach("Orvex_GamePlay"));
  frames(30);
  EXPECT_EQ(scenes.activeSceneName(), "Orvex_GamePlay");
}

TEST_F(OrvexMenus, BackLeadsThroughTheMainMenuToTheSelectionAgain) {
  openSelection();
  selection()->BackButton();
  ASSERT_TRUE(reach("Orvex_MainMenu"));
  ASSERT_TRUE(reach("Orvex_LevelSelection"));
  frames(1);
  ASSERT_NE(selection(), nullptr);
  // Nothing was stored in this test, so the selection opens again as on a fresh install, with
  // level 1 alone.
  EXPECT_EQ(interactable(), 1);
}

TEST_F(OrvexMenus, PhonesSendTheMenusArrivalsAndHideTheBannerOnlyWithAHolder) {
  engine::platform::setKind(engine::platform::Kind::android);
  ASSERT_TRUE(scenes.loadNow("Orvex_MainMenu"));
  ASSERT_TRUE(reach("Orvex_LevelSelection"));
  frames(1);
  selection()->SelectLevel(2);  // no banner holder: the hiding is skipped
  ASSERT_TRUE(reach("Orvex_GamePlay"));
  // The platform kind is not part of the fixture, so the test sets it back itself before the
  // results are compared.
  engine::platform::setKind(engine::platform::Kind::desktop);
  EXPECT_EQ(testing_support::analyticsTexts(trace),
            (std::vector<std::string>{"Orvex_Main Menu", "Orvex_Level Selection"}));
  EXPECT_EQ(testing_support::interstitialPlacements(trace), (std::vector<int>{0, 1}));
}

TEST_F(OrvexMenus, ALoadThatFailsIsLoggedAndTheLevelsCanBeChosenAgain) {
  openSelection();
  // Replaced only once the selection is open, so the scene on screen stays while the name
  // Orvex_GamePlay can no longer be found.
  scenes.setBuildList({{"Orvex_LevelSelection", "scenes/selection.json", ""}});
  engine::log::Capture log;
  selection()->SelectLevel(4);
  frames(3);
  EXPECT_TRUE(log.contains("Async not loaded!"));
  // The panel hidden again and the handle empty are the state a fresh selection has, from which a
  // level can be chosen.
  EXPECT_FALSE(world.find("Loading")->activeSelf());
  EXPECT_FALSE(selection()->asyncLevelLoad);
}

}  // namespace
}  // namespace orvex_test
