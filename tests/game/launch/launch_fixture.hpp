#pragma once
// A launcher run in the test process: the real content folder and build list,
// the bundles the build packed served by a real loopback content server (the
// scenes' "{content-root}"), a file-backed preference store and data folder in
// a temporary folder, and a trace and log capture.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/content_root.hpp"
#include "game/launch/dlc_button.hpp"
#include "game/launch/dlc_button1.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_dir.hpp"

namespace launch_tests {

namespace fs = std::filesystem;
using testing_support::readFile;
using engine::platform::Network;

inline const fs::path kBundles = fs::path(VONT_BINARY_DIR) / "bundles";

class LaunchTest : public testing::Test {
 protected:
  LaunchTest() {
    for (const char* name : {"main", "kelda", "orvex", "vont"})
      server.files().write(std::string(name) + ".bundle", readFile(kBundles / (std::string(name) + ".bundle")));
    engine::platform::setDataDir(data.path());
    engine::platform::setApplicationDataDir(data.path() / "app");
    engine::platform::forceNetwork(Network::lan);
    engine::analytics::setFile(data.path() / "analytics.jsonl");
    store.emplace(data.path() / "prefs.json");
    // The service gets the address of the object inside the optional, so the store must stay in
    // place until the destructor installs null.
    engine::PreferenceStore::install(&*store);
    engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
    engine::SceneFiles::shared().clearTemplates();
    world = std::make_unique<engine::World>();
    // scenes() dereferences world, so this cannot move above the world's creation.
    scenes().readBuildList("scenes.json");
    // Drops the last character of the base URL, because addresses such as
    // "{content-root}/kelda.bundle" bring their own slash.
    launch::setContentRoot(server.url("").substr(0, server.url("").size() - 1));
  }

  ~LaunchTest() override {
    // The world goes first, while the bundles and the preference store its objects may use still
    // exist.
    world.reset();
    engine::ContentBundle::unloadAll();
    launch::AssetsLoadingScript::bundle.reset();
    launch::DLCButton::bundle.reset();
    launch::DLCButton1::bundle.reset();
    launch::BannerAd::instance.reset();
    engine::PreferenceStore::install(nullptr);
    engine::analytics::shutdown();
    engine::analytics::setFile(std::nullopt);
    engine::platform::forceNetwork(std::nullopt);
    // The constructor sets neither the platform kind nor an ad provider; these resets undo what a
    // single test may have chosen.
    engine::platform::setKind(engine::platform::Kind::desktop);
    engine::platform::setApplicationDataDir({});
    engine::platform::setDataDir({});
    engine::ads::setProvider(nullptr);
    launch::setContentRoot("");
  }

  // A fatal failure here keeps the test body from running, which an assertion in the constructor
  // could not do.
  void SetUp() override { ASSERT_TRUE(server.started()) << server.server().error(); }

  engine::SceneManager& scenes() { return engine::SceneManager::of(*world); }
  // An empty name gives the DLC folder itself.
  fs::path dlc(const std::string& name = "") const { return data.path() / "app" / "DLC" / name; }

  // Frames of 1/60 s until `done`, bounded by wall time (transfers and bundle
  // loads run on worker threads).
  bool until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    return testing_support::framesUntil(*world, done, limit);
  }
  void seconds(double s) { world->advance(s); }

  // The hub, with the main bundle loaded as the startup loader leaves it.
  void openHub(std::string_view name = "MainMenu") {
    // A second visit to the hub in one test reuses the loaded bundle; a pointer to an unloaded one
    // is replaced.
    if (!launch::AssetsLoadingScript::bundle || !launch::AssetsLoadingScript::bundle->loaded())
      launch::AssetsLoadingScript::bundle = engine::loadBundle(kBundles / "main.bundle");
    ASSERT_TRUE(launch::AssetsLoadingScript::bundle);
    ASSERT_TRUE(scenes().loadNow(name));
  }

  // Null means either that no object has this path or that it has no T.
  template <class T>
  T* at(std::string_view path) const {
    engine::SceneObject* o = world->find(path);
    return o ? o->get<T>() : nullptr;
  }
  engine::SceneObject* object(std::string_view path) const { return world->find(path); }
  void tap(std::string_view path) {
    auto* b = at<engine::Button>(path);
    ASSERT_NE(b, nullptr) << path;
    b->tap();
  }
  int requestsStartingWith(const std::string& prefix) {
    int n = 0;
    // Searching from position 0 backwards can match only at the start, and each match adds 1.
    for (auto& r : server.server().requests()) n += r.rfind(prefix, 0) == 0;
    return n;
  }

  testing_support::LoopbackServer server;
  testing_support::TempDir data{"vont-launch"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::log::Capture log;
  std::unique_ptr<engine::World> world;
};

}  // namespace launch_tests
