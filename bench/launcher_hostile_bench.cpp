// The hub against hostile servers: the Kelda download button is tapped while the
// loopback content server sends an endless body, never answers the size
// request, repeats Content-Length with two values, or cuts the transfer without
// a length. Frames run at 60 Hz on the main thread for a few seconds (or until
// the button has handled the transfer); the longest frame is reported. Goal: no
// frame over 50 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/launch_hub.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/assets_loading_script.hpp"
#include "game/launch/dlc_button.hpp"

namespace {

// The hub as the startup loader leaves it, its content served from the loopback
// server, with the data folder and preferences in a fresh folder.
struct Hub : bench_support::LaunchHub {
  Hub() : LaunchHub("hostile") {}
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
