#pragma once
// The launcher in a benchmark: its content served by the loopback content
// server from the bundles the build packed, the data folder and preferences in a
// fresh temporary folder that lives as long as this does (a later visit finds
// what an earlier one stored), and a world on which the hub or the loader opens.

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
#include "game/launch/dlc_button1.hpp"
#include "tools/content-server/server.hpp"

namespace bench_support {

inline const std::filesystem::path kBundles = std::filesystem::path(VONT_BINARY_DIR) / "bundles";

struct LaunchHub {
  std::filesystem::path dir;
  std::unique_ptr<content_server::Server> server;
  std::optional<engine::PreferenceStore> store;
  std::unique_ptr<engine::World> world;
  engine::log::Capture quiet;

  explicit LaunchHub(const std::string& label)
      : dir(std::filesystem::temp_directory_path() / ("vont-bench-" + label + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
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
    engine::Content::get().setRoot(std::filesystem::path(VONT_SOURCE_DIR) / "content");
    std::string root = server->baseUrl();
    launch::setContentRoot(root.substr(0, root.size() - 1));
    freshWorld();
  }
  ~LaunchHub() {
    dropWorld();
    engine::PreferenceStore::install(nullptr);
    engine::analytics::shutdown();
    engine::analytics::setFile(std::nullopt);
    engine::platform::forceNetwork(std::nullopt);
    engine::platform::setApplicationDataDir({});
    engine::platform::setDataDir({});
    launch::setContentRoot("");
    server->stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A new world, as after a restart of the game: no bundle loaded, no template cached.
  void freshWorld() {
    dropWorld();
    engine::SceneFiles::shared().clearTemplates();
    world = std::make_unique<engine::World>();
    engine::SceneManager::of(*world).readBuildList("scenes.json");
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
    framesFor(seconds, done, [&](double ms) { longest = std::max(longest, ms); });
    return longest;
  }
  // The same, handing each frame's wall time in ms to `frame`.
  template <class Done, class Frame>
  void framesFor(double seconds, Done done, Frame frame) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    const auto end = next + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && !done()) {
      auto start = Clock::now();
      world->frame(1.0f / 60.0f);
      frame(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }

 private:
  void dropWorld() {
    world.reset();
    engine::ContentBundle::unloadAll();
    launch::AssetsLoadingScript::bundle.reset();
    launch::DLCButton::bundle.reset();
    launch::DLCButton1::bundle.reset();
    launch::BannerAd::instance.reset();
  }
};

}  // namespace bench_support
