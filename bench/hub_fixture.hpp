#pragma once
// The launcher's hub for benchmarks: a real loopback content server serving the
// bundles the build packed, a fresh data folder, and 60 Hz frames on the main
// thread with the longest one measured.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/content_root.hpp"
#include "game/launch/dlc_button.hpp"
#include "tools/content-server/server.hpp"

namespace bench_support {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const fs::path kBundles = fs::path(VONT_BINARY_DIR) / "bundles";

// The hub as the startup loader leaves it, its content (the bundles the build
// packed) served by the loopback content server, with the data folder and
// preferences in a fresh folder.
struct Hub {
  fs::path dir = fs::temp_directory_path() / ("vont-bench-hub-" + std::to_string(::getpid()));
  std::unique_ptr<content_server::Server> server;
  std::optional<engine::PreferenceStore> store;
  std::unique_ptr<engine::World> world;
  engine::log::Capture quiet;

  Hub() {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    content_server::Options options;
    options.root = kBundles;
    server = std::make_unique<content_server::Server>(options);
    server->start();
    engine::platform::setDataDir(dir / "data");
    engine::platform::setApplicationDataDir(dir / "data" / "app");
    engine::platform::forceNetwork(engine::platform::Network::lan);
    engine::analytics::setFile(dir / "analytics.jsonl");
    store.emplace(dir / "data" / "prefs.json");
    engine::PreferenceStore::install(&*store);
    engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
    engine::SceneFiles::shared().clearTemplates();
    world = std::make_unique<engine::World>();
    engine::SceneManager::of(*world).readBuildList("scenes.json");
    std::string root = server->baseUrl();
    launch::setContentRoot(root.substr(0, root.size() - 1));
  }
  // The hub as the startup loader leaves it.
  void openHub() {
    launch::AssetsLoadingScript::bundle = engine::loadBundle(kBundles / "main.bundle");
    engine::SceneManager::of(*world).loadNow("MainMenu");
  }
  // 60 Hz frames for `seconds` of wall time or until `done`; the longest frame in ms.
  template <class Done>
  double framesFor(double seconds, Done done) {
    double longest = 0;
    auto next = Clock::now();
    const auto end = next + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && !done()) {
      auto start = Clock::now();
      world->frame(1.0f / 60.0f);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    return longest;
  }
  ~Hub() {
    world.reset();
    engine::ContentBundle::unloadAll();
    launch::AssetsLoadingScript::bundle.reset();
    launch::DLCButton::bundle.reset();
    launch::BannerAd::instance.reset();
    engine::PreferenceStore::install(nullptr);
    engine::analytics::shutdown();
    engine::analytics::setFile(std::nullopt);
    engine::platform::forceNetwork(std::nullopt);
    engine::platform::setApplicationDataDir({});
    engine::platform::setDataDir({});
    launch::setContentRoot("");
    server->stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace bench_support
