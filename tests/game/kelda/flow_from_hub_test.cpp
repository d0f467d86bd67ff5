// Kelda as a player first meets it, from an empty data folder: the hub's Kelda
// card downloads kelda.bundle from a real loopback content server and opens the
// Kelda menu; level 1 is picked there and won, NEXT LEVEL opens level 2, whose
// pause panel goes back to the hub, where the hub's first frame unloads the
// Kelda bundle. A tap on the card then loads the stored bundle again and the
// menu shows level 1's stars and level 2 open. Taps and virtual inputs only. The waits are on the download,
// the bundle and the scene loads, which step with the frames as in a headless
// run; the frame bounds only stop a run that never gets there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/core/trace.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/content_root.hpp"
#include "game/launch/dlc_button.hpp"
#include "tests/support/kelda/kelda_playthrough.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/trace_reading.hpp"

namespace kelda_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKeldaCard = "Canvas/KeldaCard/DownloadButton";
constexpr std::string_view kKeldaMenu = "Kelda_MainMenu";  // the card's nextSceneName
const fs::path kBundles = fs::path(VONT_BINARY_DIR) / "bundles";

launch::DLCButton* keldaCard(engine::World& world) {
  engine::SceneObject* o = world.find(kKeldaCard);
  return o ? o->get<launch::DLCButton>() : nullptr;
}

// The hub with the main bundle loaded, as the startup loader leaves it; Kelda's
// bundle is not there until the card downloads it. In the hub the player taps
// the card (download, then play once the bundle is in); in Kelda's menu, the
// level's button.
class KeldaFromTheHub : public KeldaLevel {
 public:
  bool load(engine::World& world, const playtest::PlaythroughOptions&) override {
    launch::AssetsLoadingScript::bundle = engine::loadBundle(kBundles / "main.bundle");
    return launch::AssetsLoadingScript::bundle &&
           world.system<engine::SceneManager>().loadNow(launch::scenes::MainMenu);
  }
  void unload() override {
    engine::ContentBundle::unloadAll();
    launch::AssetsLoadingScript::bundle.reset();
    launch::DLCButton::bundle.reset();
    launch::BannerAd::instance.reset();
  }
  void useMenu(playtest::Playthrough& play) override {
    launch::DLCButton* card = keldaCard(play.world());
    if (!card) return KeldaLevel::useMenu(play);
    if (card->checkIsDownloading || card->checkIsFileDownloaded || play.now() - lastTap_ < 0.5) return;
    if (playtest::tapPath(play.world(), kKeldaCard)) lastTap_ = play.now();
  }

 private:
  double lastTap_ = 0;
};

// The data folders, the network and the content root of one run, put back afterwards.
class Device {
 public:
  explicit Device(const testing_support::LoopbackServer& server) {
    engine::platform::setDataDir(data.path());
    engine::platform::setApplicationDataDir(data.path() / "app");
    engine::platform::forceNetwork(engine::platform::Network::lan);
    const std::string root = server.url("");
    launch::setContentRoot(root.substr(0, root.size() - 1));
  }
  ~Device() {
    launch::setContentRoot("");
    engine::platform::forceNetwork(std::nullopt);
    engine::platform::setApplicationDataDir({});
    engine::platform::setDataDir({});
  }
  fs::path dlc(const std::string& name) const { return data.path() / "app" / "DLC" / name; }

  testing_support::TempDir data{"kelda-from-hub"};
};

// Steps the playthrough until `done`; false after `limit` game seconds of frames.
bool stepUntil(playtest::Playthrough& play, const std::function<bool()>& done, double limit) {
  const double end = play.now() + limit;
  while (!done()) {
    if (play.now() > end) return false;
    play.step();
  }
  return true;
}

// Frames with no hands on the controls until `done`; false after `limit` game seconds.
bool framesUntil(playtest::Playthrough& play, const std::function<bool()>& done, double limit) {
  const double end = play.now() + limit;
  while (!done()) {
    if (play.now() > end) return false;
    play.world().frame(play.options().dt);
  }
  return true;
}

TEST(KeldaFromTheHub, DownloadMenuLevelOneWonNextLevelHomeUnloadsTheBundleAndTheCardLoadsItAgain) {
  testing_support::LoopbackServer server;
  ASSERT_TRUE(server.started()) << server.server().error();
  for (const char* name : {"main", "kelda"})
    server.files().write(std::string(name) + ".bundle",
                         testing_support::readFile(kBundles / (std::string(name) + ".bundle")));
  Device device(server);
  ASSERT_FALSE(fs::exists(device.dlc("kelda")));
  engine::trace::Capture trace;

  playtest::PlaythroughOptions options;
  playtest::Playthrough play(std::make_unique<KeldaFromTheHub>(), options);
  ASSERT_TRUE(play.loaded());
  engine::SceneManager& scenes = play.world().system<engine::SceneManager>();
  auto active = [&](std::string_view scene) { return [&scenes, scene] { return scenes.activeSceneName() == scene; }; };

  // The card downloads the bundle, loads it in the frame the transfer ends and opens the menu on the next tap.
  ASSERT_TRUE(stepUntil(play, active(kKeldaMenu), 30)) << "in " << scenes.activeSceneName();
  EXPECT_EQ(testing_support::readFile(device.dlc("kelda")), testing_support::readFile(kBundles / "kelda.bundle"));
  EXPECT_EQ(launch::keys::Kelda.get(), 1);
  ASSERT_TRUE(launch::DLCButton::bundle && launch::DLCButton::bundle->loaded());
  EXPECT_EQ(launch::DLCButton::bundle->name(), "kelda");
  auto keldaGets = [&server] {
    int n = 0;
    for (const std::string& r : server.server().requests()) n += r.rfind("GET /kelda.bundle", 0) == 0;
    return n;
  };
  EXPECT_EQ(keldaGets(), 1);

  // Level 1 from its button, played to the win.
  ASSERT_TRUE(stepUntil(play, [&] { return play.outcome() != playtest::Outcome::none; }, 200));
  ASSERT_EQ(play.outcome(), playtest::Outcome::won);
  EXPECT_EQ(launch::keys::Kelda2_UnlockedLevels.get(), 1);

  // NEXT LEVEL: level 2's scene, its briefing up.
  const engine::Ref<engine::Component> levelOne = play.level().running();
  ASSERT_TRUE(playtest::tapButtonIn(play.level().nextLevelButton()));
  ASSERT_TRUE(framesUntil(play, [&] { return play.level().running() && play.level().running() != levelOne; }, 10));
  EXPECT_EQ(launch::keys::Kelda2_OpenSelectedLevel.get(), 1);

  // Home from the pause panel: the hub, where the card's first frame unloads Kelda.
  ASSERT_TRUE(playtest::tapPath(play.world(), "Canvas/Gameplay/PauseButton"));
  ASSERT_TRUE(playtest::tapPath(play.world(), "Canvas/Pause/Card/GotoHomeButton"));
  ASSERT_TRUE(framesUntil(play, active(launch::scenes::Main), 10)) << "in " << scenes.activeSceneName();
  play.world().frame(options.dt);
  EXPECT_EQ(launch::DLCButton::bundle, nullptr);
  for (const auto& b : engine::ContentBundle::loadedBundles()) EXPECT_NE(b->name(), "kelda");
  EXPECT_EQ(scenes.find(launch::scenes::Kelda_GamePlay), nullptr);
  EXPECT_FALSE(engine::Content::get().exists("scenes/kelda_gameplay.json"));
  // The bundle stays on the device: the card now offers to play.
  launch::DLCButton* card = keldaCard(play.world());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->buttonImage->sprite, card->availableImage);

  // The card again: the stored bundle loads in the background, the menu shows the win.
  ASSERT_TRUE(playtest::tapPath(play.world(), kKeldaCard));
  ASSERT_TRUE(framesUntil(play, active(kKeldaMenu), 10)) << "in " << scenes.activeSceneName();
  play.world().frame(options.dt);
  EXPECT_EQ(keldaGets(), 1) << "not downloaded again";
  ASSERT_TRUE(launch::DLCButton::bundle && launch::DLCButton::bundle->loaded());
  engine::SceneObject* levelOneButton = play.world().find("Canvas/LevelSelection/LevelPages/Page0/Level01");
  engine::SceneObject* levelTwoButton = play.world().find("Canvas/LevelSelection/LevelPages/Page0/Level02");
  ASSERT_TRUE(levelOneButton && levelTwoButton);
  int stars = 0;
  for (size_t i = 0; i < 3; ++i) stars += levelOneButton->child(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(stars, launch::keldaStars(launch::keys::levelStarReward(0).get()));
  EXPECT_GT(stars, 0);
  EXPECT_TRUE(levelTwoButton->get<engine::Button>()->interactable);

  const std::vector<std::string> analytics = testing_support::analyticsTexts(trace);
  const std::vector<std::string> kelda = {"Kelda2_MainMenu",    "Kelda2_LevelSelection", levelText(1, "Started"),
                                          levelText(1, "Win"),  levelText(2, "Started"), "Kelda2_MainMenu",
                                          "Kelda2_LevelSelection"};
  std::vector<std::string> seen;
  for (const std::string& text : analytics)
    if (text.rfind("Kelda2_", 0) == 0) seen.push_back(text);
  EXPECT_EQ(seen, kelda) << playtest::joined(analytics);
}

}  // namespace
}  // namespace kelda_test
