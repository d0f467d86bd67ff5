/*
 * Passes the game's advert calls to the current provider, tracing the main ones, and hands the
 * video-completed event to subscribers. Showing an interstitial or a rewarded video first attaches
 * AdSystem to the current world. That system advances the provider in input and refreshes the
 * panel there and again at endFrame.
 */
#include "engine/services/ads.hpp"

#include <map>

#include "engine/core/trace.hpp"
#include "engine/services/ad_panel.hpp"
#include "engine/services/local_ads.hpp"
#include "engine/services/platform.hpp"

namespace engine::ads {
namespace {
std::shared_ptr<Provider> g_installed;
std::map<int, VideoCompleted> g_subscribers;
int g_nextSubscriber = 1;
int g_nextBanner = 1;

void traceCall(const char* call, nlohmann::json placement, nlohmann::json extra = nlohmann::json::object()) {
  extra["call"] = call;
  extra["placement"] = std::move(placement);
  trace::emit("ad", std::move(extra));
}

void attach() {
  // With no current world nothing is attached, but the advert call still goes on to the provider.
  if (World* world = World::currentOrNull()) world->system<AdSystem>();
}
}  // namespace

Provider& provider() {
  // Decided anew on each call, so a change through setProvider takes effect at once. The two
  // built-in providers are static and keep their state between calls.
  if (g_installed) return *g_installed;
  static LocalAdProvider local;
  static SilentAdProvider silent;
  if (platform::isMobile()) return local;
  return silent;
}

void setProvider(std::shared_ptr<Provider> p) { g_installed = std::move(p); }

void initialize(bool consent) {
  traceCall("initialize", nullptr, {{"consent", consent}});
  provider().initialize(consent);
}

void showInterstitial(int placement) {
  traceCall("showInterstitial", placement);
  attach();
  provider().showInterstitial(placement);
}

BannerView createBanner() { return {g_nextBanner++}; }

void showBanner(int slot, BannerView view) {
  traceCall("showBanner", slot);
  provider().showBanner(slot, view);
}

void hideBanner(BannerView view) {
  traceCall("hideBanner", 0);
  provider().hideBanner(view);
}

bool rewardedVideoAvailable(int placement) { return provider().rewardedVideoAvailable(placement); }

void showRewardedVideo(int placement) {
  traceCall("showRewardedVideo", placement);
  attach();
  provider().showRewardedVideo(placement);
}

int subscribeVideoCompleted(VideoCompleted handler) {
  g_subscribers[g_nextSubscriber] = std::move(handler);
  return g_nextSubscriber++;
}

void unsubscribeVideoCompleted(int id) { g_subscribers.erase(id); }

void videoCompleted(int placement) {
  traceCall("videoCompleted", placement);
  // The copy keeps the loop valid while handlers change the map. The count check skips a handler
  // that an earlier one removed, and one added meanwhile waits for the next event.
  auto subscribers = g_subscribers;  // a handler may unsubscribe itself
  for (auto& [id, handler] : subscribers)
    if (g_subscribers.count(id)) handler(placement);
}

AdSystem::AdSystem(World&) : panel_(std::make_unique<AdPanel>()) {}
AdSystem::~AdSystem() = default;

void AdSystem::input(World& world) {
  provider().update(world.time.unscaledTime);
  present(world);
}

void AdSystem::endFrame(World& world) { present(world); }

void AdSystem::present(World& world) {
  // For other providers the cast gives null, which makes the panel end any advert it still shows.
  panel_->update(world, dynamic_cast<LocalAdProvider*>(&provider()));
}

bool AdSystem::showing() const { return panel_->shown(); }

}  // namespace engine::ads
