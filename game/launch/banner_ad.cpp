/*
 * Forwards banner requests to the holder made in onCreate, whose view is created on the first
 * frame; showBanner and HideBanner do nothing while there is no holder.
 */
#include "game/launch/banner_ad.hpp"

#include "engine/data/registry.hpp"

namespace launch {

ENGINE_REGISTER(BannerAd, engine::Behaviour, "BannerAd") {
  type.method("showBanner", &BannerAd::showBanner).method("HideBanner", &BannerAd::HideBanner);
}

void BannerAd::onCreate() {
  holder_ = std::make_shared<Holder>();
  instance = holder_;
}

void BannerAd::onFirstFrame() { holder_->bannerView = engine::ads::createBanner(); }

void BannerAd::showBanner() {
  if (holder_) holder_->showBanner();
}

void BannerAd::HideBanner() {
  if (holder_) holder_->HideBanner();
}

}  // namespace launch
