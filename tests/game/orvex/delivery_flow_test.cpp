// Orvex as a phone gets it: the hub, from an empty data folder (or one that holds
// the placeholder bundle an earlier hub offered), downloads orvex.bundle from a
// loopback content server, loads it and opens "Orvex_MainMenu", which passes on
// to the level selection with only level 1 open. Level 1 shows its story and
// mission, is won by the autopilot, NEXT LEVEL starts level 2, the pause dialog's
// menu button leads to the hub "Main", and the hub unloads the Orvex bundle there.
// The waits are on the transfer, the bundle load and the scene loads (frames until
// they are done, bounded by wall time), never on game seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/bundle/pack.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/platform.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/bundle_folder.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/content_root.hpp"
#include "game/launch/dlc_button1.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/orvex_ui_manager1.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/orvex/orvex_playthrough.hpp"
#include "tests/support/orvex/phone_trace.hpp"

namespace orvex_test {
namespace {

namespace fs = std::filesystem;
namespace keys = launch::keys;
namespace scenes = launch::scenes;
using testing_support::readFile;

const fs::path kBundles = fs::path(VONT_BINARY_DIR) / "bundles";
constexpr const char* kButton = "Canvas/OrvexCard/DownloadButton";

// The game reached from the hub: the main bundle loaded as the startup loader
// leaves it and the hub open; the Orvex scenes come from the downloaded bundle.
class FromTheHub : public OrvexLevel {
 public:
  explicit FromTheHub(std::function<void()> stored) : stored_(std::move(stored)) {}
  // Nothing preset: what the data folder holds is the case's.
  void preset(const playtest::PlaythroughOptions&) override {
    if (stored_) stored_();
  }
  bool load(engine::World& world, const playtest::PlaythroughOptions&) override {
    launch::AssetsLoadingScript::bundle = engine::loadBundle(kBundles / "main.bundle");
    return launch::AssetsLoadingScript::bundle &&
           world.system<engine::SceneManager>().loadNow(std::string(scenes::MainMenu));
  }
  void unload() override {
    engine::ContentBundle::unloadAll();
    launch::AssetsLoadingScript::bundle.reset();
    launch::DLCButton1::bundle.reset();
    launch::BannerAd::instance.reset();
  }

 private:
  std::function<void()> stored_;
};

struct Start {
  const char* what;
  bool placeholder;  // the data folder holds the placeholder bundle of an earlier hub
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.what; }

class OrvexDelivery : public testing::TestWithParam<Start> {
 protected:
  OrvexDelivery() {
    for (const char* name : {"main", "orvex"})
      server.files().write(std::string(name) + ".bundle", readFile(kBundles / (std::string(name) + ".bundle")));
    engine::platform::setDataDir(data.path());
    engine::platform::setApplicationDataDir(data.path() / "app");
    engine::platform::forceNetwork(engine::platform::Network::lan);
    engine::SceneFiles::shared().clearTemplates();
    const std::string root = server.url("");
    launch::setContentRoot(root.substr(0, root.size() - 1));
  }
  ~OrvexDelivery() override {
    launch::setContentRoot("");
    engine::platform::forceNetwork(std::nullopt);
    engine::platform::setApplicationDataDir({});
    engine::platform::setDataDir({});
  }
  void SetUp() override { ASSERT_TRUE(server.started()) << server.server().error(); }

  // What an earlier hub left: its placeholder bundle in the bundle folder, the
  // downloaded flag, and the placeholder's size under that hub's address.
  void storePlaceholder() {
    testing_support::TempDir old("orvex-placeholder");
    old.write("orvex/bundle.json", R"({"name": "orvex", "version": "1"})");
    old.write("orvex/scenes/menu.json", R"({"name": "Orvex_MainMenu", "objects": [{"name": "Placeholder"}]})");
    ASSERT_TRUE(engine::packBundle(old / "orvex", old / "placeholder.bundle", std::nullopt).ok);
    const std::string placeholder = readFile(old / "placeholder.bundle");
    std::ofstream(launch::bundleFolder() + "orvex", std::ios::binary) << placeholder;
    keys::Orvex.set(1);
    keys::bundleSize(launch::resolveContentAddress("{content-root}/orvex.bundle")).set(std::to_string(placeholder.size()));
  }

  // Frames until `done`, bounded by wall time: transfers and bundle loads run on
  // worker threads.
  static bool stepUntil(playtest::Playthrough& play, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      play.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static void playOn(playtest::Playthrough& play, double seconds) {
    const double until = play.now() + seconds;
    while (play.now() < until) play.step();
  }
  static std::string activeScene(playtest::Playthrough& play) {
    return engine::SceneManager::of(play.world()).activeSceneName();
  }

  testing_support::LoopbackServer server;
  testing_support::TempDir data{"orvex-delivery"};
  PlatformKind phone{engine::platform::Kind::android};
  engine::trace::Capture trace;
};

bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

TEST_P(OrvexDelivery, TheHubDownloadsTheGameWhichPlaysFromLevelOneBackToTheHub) {
  playtest::PlaythroughOptions options;
  options.fromMenu = true;  // level 1 is picked on the level selection
  options.limit = 600;
  playtest::Playthrough play(
      std::make_unique<FromTheHub>([this] { if (GetParam().placeholder) storePlaceholder(); }), options);
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(activeScene(play), scenes::MainMenu);
  play.step();  // the button's first frame: a stored placeholder fails its size check here
  auto* button = play.world().find(kButton)->get<launch::DLCButton1>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(keys::Orvex.get(0), 0);
  EXPECT_FALSE(fs::exists(launch::bundleFolder() + "orvex"));

  // The download, then the bundle's load in the background.
  ASSERT_TRUE(playtest::tapPath(play.world(), kButton));
  ASSERT_TRUE(stepUntil(play, [&] {
    return !button->checkIsDownloading && !button->checkIsFileDownloaded && launch::DLCButton1::bundle;
  }));
  EXPECT_EQ(readFile(launch::bundleFolder() + "orvex"), readFile(kBundles / "orvex.bundle"));
  EXPECT_EQ(keys::Orvex.get(0), 1);
  const std::shared_ptr<engine::ContentBundle> orvexBundle = launch::DLCButton1::bundle;

  // The tap opens the game: its main menu passes on to the level selection.
  ASSERT_TRUE(playtest::tapPath(play.world(), kButton));
  ASSERT_TRUE(stepUntil(play, [&] { return activeScene(play) == scenes::Orvex_LevelSelection; }));
  play.step();
  engine::SceneObject* levels = play.world().find("Canvas/Levels");
  ASSERT_NE(levels, nullptr);
  for (size_t i = 0; i < levels->childCount(); ++i)
    EXPECT_EQ(levels->child(i)->get<engine::Button>()->interactable, i == 0) << "level " << i + 1;
  EXPECT_EQ(keys::Orvex_UnlockLevels.get(0), 1);

  // Level 1 from its button: the story first, the mission dialog once it is closed.
  ASSERT_TRUE(stepUntil(play, [&] { return static_cast<bool>(play.level().running()); }));
  play.step();
  orvex::Orvex_GameManager* level1 = OrvexLevel::manager();
  ASSERT_NE(level1, nullptr);
  EXPECT_TRUE(shown(level1->UIRef->storyDailog));
  EXPECT_FALSE(shown(level1->missionDailog));

  const playtest::PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, playtest::Outcome::won) << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  playOn(play, 1.5);  // the win's advert and analytics come a second later
  EXPECT_EQ(keys::Orvex_coins.get(0), 100);
  EXPECT_EQ(keys::Orvex_UnlockLevels.get(0), 2);

  // NEXT LEVEL: level 2 in a new gameplay scene; then the pause dialog's way to the hub.
  const engine::Ref<engine::Component> first = play.level().running();
  ASSERT_TRUE(playtest::tapButtonIn(play.level().nextLevelButton()));
  ASSERT_TRUE(stepUntil(play, [&] { return play.level().running() && play.level().running() != first; }));
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(0), 2);
  playOn(play, 1.0);  // the autopilot closes the mission dialog
  ASSERT_TRUE(playtest::tapPath(play.world(), "Canvas/Gameplay/PauseButton"));
  EXPECT_TRUE(shown(OrvexLevel::manager()->UIRef->pauseDailog));
  ASSERT_TRUE(orvexBundle && orvexBundle->loaded());
  ASSERT_TRUE(playtest::tapPath(play.world(), "Canvas/PauseDialog/Card/MenuButton"));
  ASSERT_TRUE(stepUntil(play, [&] { return activeScene(play) == scenes::Main; }));
  play.step();
  EXPECT_FALSE(orvexBundle->loaded()) << "the hub unloads the game it came back from";
  EXPECT_EQ(launch::DLCButton1::bundle, nullptr);

  EXPECT_EQ(phoneEvents(trace),
            (std::vector<std::string>{"MainMenu", "Orvex_Main Menu", "interstitial 0", "Orvex_Level Selection",
                                      "interstitial 1", "1 Start", "flush", "interstitial 3", "Orvex_Level 1 Win",
                                      "2 Start", "interstitial 2", "MainMenu"}));
}

INSTANTIATE_TEST_SUITE_P(Starts, OrvexDelivery,
                         testing::Values(Start{"AnEmptyDataFolder", false}, Start{"AStoredPlaceholder", true}),
                         testing_support::ByWhat());

}  // namespace
}  // namespace orvex_test
