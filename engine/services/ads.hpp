#pragma once
// The advertising adapter that game code calls: initialise with the player's
// consent, interstitials and rewarded videos by placement number, banners by
// slot through a banner view, and the rewarded-video-completed event.
//
// Every call is traced as "ad" {"call", "placement"} (initialize has a null
// placement and a "consent" field; a completed video is traced as call
// "videoCompleted"). Calls go to the installed provider; when none is
// installed, adverts exist only on android and ios: the platform kind picks the
// local house-ad provider there and the silent one elsewhere. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/world.hpp"

namespace engine::ads {

struct BannerView {
  int id = 0;  // 0: no view
  bool operator==(const BannerView&) const = default;
};

class Provider {
 public:
  virtual ~Provider() = default;
  virtual void initialize(bool consent) = 0;
  virtual void showInterstitial(int placement) = 0;
  virtual void showBanner(int slot, BannerView view) = 0;
  virtual void hideBanner(BannerView view) = 0;
  virtual bool rewardedVideoAvailable(int placement) const = 0;
  virtual void showRewardedVideo(int placement) = 0;
  // Once a frame, with the unscaled clock.
  virtual void update(double /*unscaledTime*/) {}
};

void initialize(bool consent);
void showInterstitial(int placement);
BannerView createBanner();
void showBanner(int slot, BannerView view);
void hideBanner(BannerView view);
bool rewardedVideoAvailable(int placement);
void showRewardedVideo(int placement);

using VideoCompleted = std::function<void(int placement)>;
int subscribeVideoCompleted(VideoCompleted handler);
void unsubscribeVideoCompleted(int id);
// Providers report a watched video here; every subscriber is called.
void videoCompleted(int placement);

// Null returns to the provider the platform kind calls for.
void setProvider(std::shared_ptr<Provider> provider);
Provider& provider();

class AdPanel;

// Advances the provider once a frame and shows the local provider's adverts
// (ad_panel.hpp); added to the current world by the first call that shows
// something. An advert requested during a frame is up, with the game held
// still, from the end of that frame.
class AdSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kAds;
  explicit AdSystem(World&);
  ~AdSystem() override;
  void input(World& world) override;
  void endFrame(World& world) override;
  bool showing() const;

 private:
  void present(World& world);
  std::unique_ptr<AdPanel> panel_;
};

}  // namespace engine::ads
