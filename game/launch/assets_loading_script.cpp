/*
 * Brings the main content bundle from disk or network into memory, runs the instruction texts
 * beside a fill bar, and opens the hub scene. LoadDLC is the centre: it opens the stored file or
 * passes to Download, and a finished transfer comes back to it. With the bundle open, control goes
 * through Start_Disclaimer and StartLoading to waitforchange, which loads the hub. Failures either
 * lead back into this loop after a wait or end in stopped, where the player has to press retry.
 */
#include "game/launch/assets_loading_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/net/file_download.hpp"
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
  // Resolved before any load starts, because LoadDLC takes both the transfer address and the local
  // file name from dlcUrl.
  dlcUrl = resolveContentAddress(dlcUrl);
  // What downloads of an earlier run left when it was killed.
  engine::net::removeStalePartials(bundleFolder());
  // Only a stored value of 1 starts loading unasked; an unset key reads as 0 and waits for the
  // button.
  if (keys::IsFirsttime.get(0) == 1) {
    startRoutine(LoadDLC());
    return;
  }
  stopped();  // waits for the player's press
}

void AssetsLoadingScript::LoadDLCButton() {
  failedLoads_ = 0;  // the player asks again: every attempt is back
  refetchedForHub_ = false;
  startRoutine(LoadDLC());
}

// Runs when the 2 s wait after an offline check is over. Unlike the button it leaves failedLoads_
// and refetchedForHub_ alone, so a dropped connection does not win extra attempts.
void AssetsLoadingScript::DisableInternetPanel() { startRoutine(LoadDLC()); }

void AssetsLoadingScript::StartDisclaimer() { startRoutine(Start_Disclaimer()); }

engine::Routine AssetsLoadingScript::LoadDLC() {
  show(retryButton, false);
  dlcPath = bundleFolder();
  // Releases the bundle of an earlier pass, since this routine is entered again after downloads,
  // waits and retries.
  if (bundle && bundle->loaded()) bundle->unload();
  bundle.reset();
  // With an empty address the path stays empty and downloaded becomes false, so control reaches
  // StartDownLoad, which stops there.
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
      // A file cut short by an earlier run or damaged since: fetch it afresh,
      // waiting longer each time, and stop after a few.
      discardFile(load->error);
      if (failedLoads_ >= kMaxFailedLoads) {
        log::error("the main content bundle did not load " + std::to_string(failedLoads_) +
                   " times; the loader waits for the retry button");
        showSlider(false);
        stopped();
        co_return;
      }
      // discardFile has already raised the count, so the first failure waits 2 s and a second one
      // 4 s, as far as the limit allows. The routine then goes on to Download, because downloaded
      // is now false.
      co_await engine::seconds(static_cast<float>(1 << failedLoads_));
    }
  }
  log::info(filePath);
  showSlider(false);
  if (downloaded)
    StartDisclaimer();
  else
    Download();
}

// Offline, this looks again every 2 s by way of DisableInternetPanel and LoadDLC, until a network
// is there.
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
  // Straight into a temporary file beside filePath, moved into place when whole.
  auto transfer = engine::net::FileDownload::start(dlcUrl, filePath, {},
                                                   {.expectedSize = std::nullopt, .callbacks = engine::net::CallbackThread::main});
  while (!transfer->done) {
    if (progressSlider) progressSlider->SetValue(transfer->progress);
    co_await engine::nextFrame();
    // Losing the network mid-transfer counts as waiting, not as failure: the offline loop takes
    // over without the retry button.
    if (engine::platform::network() == Network::offline) {
      transfer->cancel();  // the temporary file goes with it
      invoke("DisableInternetPanel", 2);
      co_return;
    }
    log::info("Loading Scene");
  }
  if (transfer->result().ok) {
    showSlider(false);
    // Goes back through LoadDLC instead of straight on, so a fresh file has to open like a stored
    // one and a damaged one counts towards the limit.
    startRoutine(LoadDLC());
    show(downloadingPanel, false);
    co_return;
  }
  log::error(transfer->result().error);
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
  // Each text shows for 2 s and barset ticks every 0.1 s, hence 20 ticks a text. Three texts give
  // 60 ticks of 1/60, so the bar is full after about 6 s; with no texts the first tick fills it.
  int ticks = static_cast<int>(Instructions.size() * 20);
  incrementvalue = ticks > 0 ? 1.0f / static_cast<float>(ticks) : 1.0f;
  startRoutine(waitforchange());
  invokeRepeating("barset", 0.1f, 0.1f);
}

void AssetsLoadingScript::barset() {
  if (FillBar) FillBar->fillAmount += incrementvalue;
}

// Shows one text, then starts itself again for the next, with i carrying the position between
// runs. After the last text it waits 2 s more, so three texts take about 8 s before the hub is
// loaded.
engine::Routine AssetsLoadingScript::waitforchange() {
  if (i < static_cast<int>(Instructions.size()) && ShowText) ShowText->text = Instructions[static_cast<size_t>(i)];
  i = i + 1;
  co_await engine::seconds(2);
  if (i < static_cast<int>(Instructions.size())) {
    startRoutine(waitforchange());
    co_return;
  }
  co_await engine::seconds(2);
  // The hub replaces this scene at the end of the frame; a loader still here a
  // frame later saw it fail.
  if (engine::SceneManager::of(world()).loadScene(scenes::MainMenu)) co_await engine::nextFrame();
  hubDidNotLoad();
}

// Needs filePath still set to the file that failed. Clearing downloaded is what sends LoadDLC on
// to fetch a new copy.
void AssetsLoadingScript::discardFile(const std::string& why) {
  ++failedLoads_;
  log::error("the main content bundle '" + filePath + "' does not load (" + why + "); it is removed");
  files::deleteFile(filePath);
  downloaded = false;
}

// Treats a bundle that opens but yields no hub as a bad file: it is deleted and fetched once more.
// refetchedForHub_ limits this to one automatic refetch; the next failure waits for the player,
// whose press clears the flag.
void AssetsLoadingScript::hubDidNotLoad() {
  // The refetch reaches StartLoading again, which starts its own repeating call; with the old one
  // still running the bar would fill twice as fast.
  cancelInvoke("barset");
  if (bundle && bundle->loaded()) bundle->unload();
  bundle.reset();
  log::error("the hub scene '" + std::string(scenes::MainMenu) + "' does not load from the main content bundle");
  files::deleteFile(filePath);
  downloaded = false;
  if (refetchedForHub_) {
    stopped();
    return;
  }
  refetchedForHub_ = true;
  // Starts the texts over; i stands past the last one by now, and the second run would show none.
  i = 0;
  Download();
}

}  // namespace launch
