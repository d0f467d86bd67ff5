#pragma once
// The banner holder every menu shows and hides the banner advert through.
//
// The holder's banner view must outlive the hub scene, since the games' menus
// keep using it after the hub is gone, while a behaviour dies with its scene.
// So the class-wide `instance` is a plain holder object that the most recently
// created BannerAd makes on creation and fills with its view on its first
// frame; it stays reachable after that BannerAd is removed:
//
//   if (launch::BannerAd::instance) launch::BannerAd::instance->showBanner();

#include <memory>

#include "engine/core/component.hpp"
#include "engine/services/ads.hpp"

namespace launch {

class BannerAd : public engine::Behaviour {
 public:
  struct Holder {
    engine::ads::BannerView bannerView;
    void showBanner() const { engine::ads::showBanner(0, bannerView); }
    void HideBanner() const { engine::ads::hideBanner(bannerView); }
  };

  static inline std::shared_ptr<Holder> instance;

  void onCreate() override;
  void onFirstFrame() override;
  // The same requests through this behaviour's holder (for button bindings).
  void showBanner();
  void HideBanner();

 private:
  std::shared_ptr<Holder> holder_;
};

}  // namespace launch
