/*
 * Keeps one timed panel and a set of banner view ids. A show request stores the panel's end time,
 * and update() must be called regularly to clear it; only a rewarded video that runs out reports
 * completion.
 */
#include "engine/services/local_ads.hpp"

#include "engine/core/log.hpp"

namespace engine::ads {

void LocalAdProvider::initialize(bool consent) {
  initialized_ = true;
  consent_ = consent;
}

void LocalAdProvider::showPanel(PanelKind kind, int placement, double seconds) {
  if (!initialized_) {
    log::warning("adverts: nothing shown before the advertising service is initialised");
    return;
  }
  if (panel_.kind != PanelKind::none) return;
  // Takes the world's clock where there is one, since now_ is otherwise as old as the last
  // update().
  if (World* world = World::currentOrNull()) now_ = world->time.unscaledTime;
  panel_ = {kind, placement, now_ + seconds};
}

void LocalAdProvider::showInterstitial(int placement) { showPanel(PanelKind::interstitial, placement, interstitialSeconds); }

void LocalAdProvider::showBanner(int, BannerView view) {
  if (initialized_ && view.id != 0) banners_.insert(view.id);
}

void LocalAdProvider::hideBanner(BannerView view) { banners_.erase(view.id); }

bool LocalAdProvider::rewardedVideoAvailable(int) const {
  return initialized_ && videosAvailable && panel_.kind == PanelKind::none;
}

void LocalAdProvider::showRewardedVideo(int placement) {
  if (!videosAvailable) return;
  showPanel(PanelKind::rewardedVideo, placement, videoSeconds);
}

void LocalAdProvider::update(double unscaledTime) {
  now_ = unscaledTime;
  // The tolerance absorbs rounding: a 5-second video shown at 10 ends at update(15).
  if (panel_.kind == PanelKind::none || now_ < panel_.endsAt - 1e-9) return;
  // Copied and cleared first, so a panel requested during videoCompleted() is not dropped.
  Panel ended = panel_;
  panel_ = {};
  if (ended.kind == PanelKind::rewardedVideo) videoCompleted(ended.placement);
}

}  // namespace engine::ads
