// The hub against hostile servers: the Kelda download button is tapped while the
// loopback content server sends an endless body, never answers the size
// request, repeats Content-Length with two values, or cuts the transfer without
// a length. Frames run at 60 Hz on the main thread for a few seconds (or until
// the button has handled the transfer); the longest frame is reported. Goal: no
// frame over 50 ms.

#include <benchmark/benchmark.h>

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
#include "engine/ui/button.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/content_root.hpp"
#include "game/launch/dlc_button.hpp"
#include "tools/content-server/server.hpp"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kBundles = fs::path(VONT_BINARY_DIR) / "bundles";

// The hub as the startup loader leaves it, its content served from the loopback
// server, with the data folder and preferences in a fresh folder.
struct Hub {
  fs::path dir = fs::temp_directory_path() / ("vont-bench-hostile-" + std::to_string(::getpid()));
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

// state.range(0): index into kModes.
constexpr const char* kModes[] = {"?endless=1", "?hang=head", "?duplength=differ", "?cut=300&length=0"};

void BM_HubDownloadAgainstHostileServer(benchmark::State& state) {
  const std::string query = kModes[state.range(0)];
  state.SetLabel(query);
  double longest = 0;
  for (auto _ : state) {
    Hub hub;
    hub.openHub();
    engine::SceneObject* card = hub.world->find("Canvas/KeldaCard/DownloadButton");
    auto* button = card ? card->get<launch::DLCButton>() : nullptr;
    if (!button) {
      state.SkipWithError("the hub has no Kelda download button");
      return;
    }
    // The scene's address may carry a query of its own already.
    button->dlcUrl += button->dlcUrl.find('?') == std::string::npos ? query : "&" + query.substr(1);
    hub.world->frame(1.0f / 60);
    card->get<engine::Button>()->tap();
    bool started = false;
    longest = std::max(longest, hub.framesFor(4, [&] {
      started = started || button->checkIsDownloading;
      return started && !button->checkIsDownloading && !button->checkIsFileDownloaded;  // handled
    }));
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_HubDownloadAgainstHostileServer)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The startup loader fetching the main bundle from a server that sends an endless
// body or cuts it without a length: it backs off and retries for 6 s.
constexpr const char* kLoaderModes[] = {"?endless=1", "?cut=300&length=0"};

void BM_LoaderAgainstHostileServer(benchmark::State& state) {
  const std::string query = kLoaderModes[state.range(0)];
  state.SetLabel(query);
  double longest = 0;
  for (auto _ : state) {
    Hub hub;
    hub.store->setInt("IsFirsttime", 1);
    engine::SceneManager::of(*hub.world).loadNow("Loading");
    auto* loader = hub.world->findObjectOfType<launch::AssetsLoadingScript>();
    if (!loader) {
      state.SkipWithError("the loading scene has no loader");
      return;
    }
    loader->dlcUrl += query;
    longest = std::max(longest, hub.framesFor(6, [] { return false; }));
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LoaderAgainstHostileServer)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
