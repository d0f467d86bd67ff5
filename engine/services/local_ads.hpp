#pragma once
// Advertising providers without an advertising network.
//
// LocalAdProvider shows the game's own house adverts: an interstitial is a
// panel that closes by itself after `interstitialSeconds` (or by close()); a
// rewarded video is a panel that "plays" for `videoSeconds` and then reports
// the video as completed; banners are shown or hidden per view. The presentation
// reads current() and bannerShown() to draw them. Nothing is shown before
// initialize(); a request while a panel is up is dropped.
//
// SilentAdProvider shows nothing and never has a video.

#include <set>

#include "engine/services/ads.hpp"

namespace engine::ads {

class LocalAdProvider : public Provider {
 public:
  enum class PanelKind { none, interstitial, rewardedVideo };
  struct Panel {
    PanelKind kind = PanelKind::none;
    int placement = -1;
    double endsAt = 0;  // unscaled seconds
  };

  double interstitialSeconds = 3;
  double videoSeconds = 5;
  bool videosAvailable = true;

  void initialize(bool consent) override;
  void showInterstitial(int placement) override;
  void showBanner(int slot, BannerView view) override;
  void hideBanner(BannerView view) override;
  bool rewardedVideoAvailable(int placement) const override;
  void showRewardedVideo(int placement) override;
  void update(double unscaledTime) override;

  bool initialized() const { return initialized_; }
  bool consent() const { return consent_; }
  const Panel& current() const { return panel_; }
  bool bannerShown(BannerView view) const { return banners_.count(view.id) > 0; }
  // The player closes the panel; a video closed early is not completed.
  void close() { panel_ = {}; }

 private:
  void showPanel(PanelKind kind, int placement, double seconds);
  bool initialized_ = false;
  bool consent_ = false;
  double now_ = 0;
  Panel panel_;
  std::set<int> banners_;
};

class SilentAdProvider : public Provider {
 public:
  void initialize(bool) override {}
  void showInterstitial(int) override {}
  void showBanner(int, BannerView) override {}
  void hideBanner(BannerView) override {}
  bool rewardedVideoAvailable(int) const override { return false; }
  void showRewardedVideo(int) override {}
};

}  // namespace engine::ads
