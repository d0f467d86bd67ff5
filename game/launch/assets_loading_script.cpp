#include "game/launch/assets_loading_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/net/web_request.hpp"
#include "engine/services/files.hpp"
#include "engine/services/platform.hpp"
#include "game/launch/bundle_folder.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/content_root.hpp"

namespace launch {
namespace log = engine::log;
namespace files = engine::files;
using engine::platform::Network;

ENGINE_REGISTER(AssetsLoadingScript, engine::Behaviour, "AssetsLoadingScript") {
  type.field("Instructions", &AssetsLoadingScript::Instructions)
      .field("ShowText", &AssetsLoadingScript::ShowText)
      .field("i", &AssetsLoadingScript::i)
      .field("FillBar", &AssetsLoadingScript::FillBar)
      .field("incrementvalue", &AssetsLoadingScript::incrementvalue)
      .field("downloaded", &AssetsLoadingScript::downloaded)
      .field("dlcUrl", &AssetsLoadingScript::dlcUrl)
      .field("downloadingPanel", &AssetsLoadingScript::downloadingPanel)
      .field("progressSlider", &AssetsLoadingScript::progressSlider)
      .field("dlcPath", &AssetsLoadingScript::dlcPath)
      .field("filePath", &AssetsLoadingScript::filePath)
      .field("retryButton", &AssetsLoadingScript::retryButton)
      .method("LoadDLCButton", &AssetsLoadingScript::LoadDLCButton)
      .method("Download", &AssetsLoadingScript::Download)
      .method("StartDisclaimer", &AssetsLoadingScript::StartDisclaimer)
      .method("StartLoading", &AssetsLoadingScript::StartLoading)
      .method("barset", &AssetsLoadingScript::barset)
      .method("DisableInternetPanel", &AssetsLoadingScript::DisableInternetPanel);
}

void AssetsLoadingScript::show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

void AssetsLoadingScript::showSlider(bool on) {
  if (progressSlider) progressSlider->object().setActive(on);
}

void AssetsLoadingScript::stopped() { show(retryButton, true); }

void AssetsLoadingScript::onFirstFrame() {
  dlcUrl = resolveContentAddress(dlcUrl);
  if (keys::IsFirsttime.get(0) == 1) {
    startRoutine(LoadDLC());
    return;
  }
  stopped();  // waits for the player's press
}

void AssetsLoadingScript::LoadDLCButton() { startRoutine(LoadDLC()); }

void AssetsLoadingScript::DisableInternetPanel() { startRoutine(LoadDLC()); }

void AssetsLoadingScript::StartDisclaimer() { startRoutine(Start_Disclaimer()); }

engine::Routine AssetsLoadingScript::LoadDLC() {
  show(retryButton, false);
  dlcPath = bundleFolder();
  if (bundle && bundle->loaded()) bundle->unload();
  bundle.reset();
  filePath.clear();
  if (!dlcUrl.empty()) {
    auto file = bundleFile(dlcPath, dlcUrl);
    if (!file) {  // the address names no bare file (logged): nothing can be stored
      showSlider(false);
      stopped();
      co_return;
    }
    filePath = *file;
  }
  downloaded = !filePath.empty() && files::fileExists(filePath);
  if (downloaded) {
    auto load = engine::loadBundleAsync(filePath);
    co_await load;
    bundle = load->bundle;
    if (!bundle) {
      // A file cut short by an earlier run or damaged since: fetch it afresh.
      log::error("the main content bundle '" + filePath + "' does not load (" + load->error +
                 "); it is removed and downloaded again");
      files::deleteFile(filePath);
      downloaded = false;
    }
  }
  log::info(filePath);
  showSlider(false);
  if (downloaded)
    StartDisclaimer();
  else
    Download();
}

void AssetsLoadingScript::Download() {
  if (engine::platform::network() != Network::offline)
    startRoutine(StartDownLoad());
  else
    invoke("DisableInternetPanel", 2);
}

engine::Routine AssetsLoadingScript::StartDownLoad() {
  if (dlcUrl.empty()) {
    log::info("Dlc url is empty");
    stopped();
    co_return;
  }
  show(downloadingPanel, true);
  showSlider(true);
  auto request = engine::net::WebRequest::get(dlcUrl);
  while (!request->done) {
    if (progressSlider) progressSlider->SetValue(request->progress);
    co_await engine::nextFrame();
    if (engine::platform::network() == Network::offline) {
      request->abort();
      invoke("DisableInternetPanel", 2);
      co_return;
    }
    log::info("Loading Scene");
  }
  if (request->error().empty()) {
    bool written = files::writeAllBytes(filePath, request->bytes());
    showSlider(false);
    if (written) {
      startRoutine(LoadDLC());
      show(downloadingPanel, false);
      co_return;
    }
    // The failed write is logged; the loader stops as after a failed transfer.
  } else {
    log::error(request->error());
  }
  show(downloadingPanel, false);
  stopped();
}

engine::Routine AssetsLoadingScript::Start_Disclaimer() {
  co_await engine::seconds(1);
  StartLoading();
  co_await engine::seconds(5);
}

void AssetsLoadingScript::StartLoading() {
  if (FillBar) FillBar->fillAmount = 0;
  int ticks = static_cast<int>(Instructions.size() * 20);
  incrementvalue = ticks > 0 ? 1.0f / static_cast<float>(ticks) : 1.0f;
  startRoutine(waitforchange());
  invokeRepeating("barset", 0.1f, 0.1f);
}

void AssetsLoadingScript::barset() {
  if (FillBar) FillBar->fillAmount += incrementvalue;
}

engine::Routine AssetsLoadingScript::waitforchange() {
  if (i < static_cast<int>(Instructions.size()) && ShowText) ShowText->text = Instructions[static_cast<size_t>(i)];
  i = i + 1;
  co_await engine::seconds(2);
  if (i < static_cast<int>(Instructions.size())) {
    startRoutine(waitforchange());
    co_return;
  }
  co_await engine::seconds(2);
  engine::SceneManager::of(world()).loadScene(scenes::MainMenu);
}

}  // namespace launch
