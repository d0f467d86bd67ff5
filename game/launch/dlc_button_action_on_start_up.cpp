#include "game/launch/dlc_button_action_on_start_up.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/content_root.hpp"

namespace launch {

ENGINE_REGISTER(DLCButtonActionOnStartUp, DLCButton, "DLCButtonActionOnStartUp") {}

void DLCButtonActionOnStartUp::onFirstFrame() {
  dlcUrl = resolveContentAddress(dlcUrl);
  progressSliderValue = 0;
  percenTage = 0;
  // The face and the tap action follow the file on disk: a bundle downloaded on
  // an earlier visit or run opens the game instead of being offered again.
  downloadedFlag().set(isGameDownloaded() ? 1 : 0);
  SetDownloadIamge();
}

void DLCButtonActionOnStartUp::showInternetPanel(bool on) {
  if (!internetPanel) return;
  internetPanel->setActive(on);
  engine::log::info(on ? "Active" : "Deactive");
}

void DLCButtonActionOnStartUp::downloadFinished() {
  downloadedFlag().set(1);
  StopDownload();
}

void DLCButtonActionOnStartUp::LoadDLCAsset() {
  engine::log::info("here");
  if (BannerAd::instance) BannerAd::instance->showBanner();
  engine::SceneManager::of(world()).loadScene(nextSceneName);
}

void DLCButtonActionOnStartUp::LoadScene(std::string sceneName) {
  engine::SceneManager::of(world()).loadScene(sceneName);
}

}  // namespace launch
