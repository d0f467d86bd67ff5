/*
 * Runs a button that first downloads a content bundle and later loads it and opens its scene.
 * Download sends a size request, headAnswered starts the transfer, and its callbacks only set
 * fields; onFrame reads these and moves on to transferFailed, downloadFinished and
 * downloadedBundleLoaded. Between scenes the state is carried by the downloaded flag, the size
 * stored under the address and the file itself. SetDownloadIamge binds the tap according to that
 * flag, so it has to run after the flag changes.
 */
#include "game/launch/dlc_button.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/net/web_request.hpp"
#include "engine/services/files.hpp"
#include "engine/services/platform.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/bundle_folder.hpp"
#include "game/launch/button_extension.hpp"
#include "game/launch/content_root.hpp"

namespace launch {
namespace log = engine::log;
namespace files = engine::files;
namespace platform = engine::platform;

ENGINE_REGISTER(DLCButton, engine::Behaviour, "DLCButton") {
  type.field("isDropBox", &DLCButton::isDropBox)
      .field("downloadingImage", &DLCButton::downloadingImage)
      .field("downloadingImages", &DLCButton::downloadingImages)
      .field("availableImage", &DLCButton::availableImage)
      .field("downloadImage", &DLCButton::downloadImage)
      .field("dlcUrl", &DLCButton::dlcUrl)
      .field("nextSceneName", &DLCButton::nextSceneName)
      .field("loading", &DLCButton::loading)
      .field("progressSlider", &DLCButton::progressSlider)
      .field("internetPanel", &DLCButton::internetPanel)
      .field("Percentage", &DLCButton::Percentage)
      .field("LoadingText", &DLCButton::LoadingText)
      .field("button", &DLCButton::button)
      .field("buttonImage", &DLCButton::buttonImage)
      .field("dlcPath", &DLCButton::dlcPath)
      .field("filePath", &DLCButton::filePath)
      .field("percenTage", &DLCButton::percenTage)
      .field("progressSliderValue", &DLCButton::progressSliderValue)
      .field("checkIsDownloading", &DLCButton::checkIsDownloading)
      .field("checkIsFileDownloaded", &DLCButton::checkIsFileDownloaded)
      .field("firstTime", &DLCButton::firstTime)
      .method("Download", &DLCButton::Download)
      .method("LoadDLCAsset", &DLCButton::LoadDLCAsset)
      .method("LoadScene", &DLCButton::LoadScene)
      .method("isGameDownloaded", &DLCButton::isGameDownloaded)
      .method("getFilePath", &DLCButton::getFilePath)
      .method("StopDownload", &DLCButton::StopDownload)
      .method("DisableInternetPanel", &DLCButton::DisableInternetPanel);
}

namespace {
// The whole text must be one decimal number: "120" gives 120, while "", "12a" and " 12" give
// nullopt.
std::optional<int64_t> parseSize(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

void DLCButton::onFirstFrame() {
  // Resolved first, because both the file name and the key of the stored size come from this
  // address.
  dlcUrl = resolveContentAddress(dlcUrl);
  firstTime = false;
  progressSliderValue = 0;
  unloadClassBundle();
  setFilePath();
  // A flag without a matching file is cleared before the button is set up, so the tap offers the
  // download again.
  if (downloadedFlag().get() == 1 && !checkFileSize()) {
    logFailedCheck();
    forgetDownload();
  }
  SetDownloadIamge();
}

void DLCButton::unloadClassBundle() {
  auto& b = classBundle();
  if (b && b->loaded()) b->unload();
  b.reset();
}

void DLCButton::setFilePath() {
  dlcPath = bundleFolder();
  auto file = bundleFile(dlcPath, dlcUrl, isDropBox);
  // An empty path marks an address without a usable file name; download, checkFileSize and
  // isGameDownloaded test for it.
  filePath = file ? *file : std::string();
}

std::string DLCButton::getFilePath() {
  setFilePath();
  return filePath;
}

bool DLCButton::isGameDownloaded() {
  setFilePath();
  return !filePath.empty() && files::fileExists(filePath);
}

bool DLCButton::checkFileSize() {
  std::string stored = keys::bundleSize(dlcUrl).get();
  std::optional<int64_t> size = parseSize(stored);
  if (filePath.empty() || !files::fileExists(filePath)) return false;
  int64_t length = files::fileLength(filePath);
  logSizes(stored, length);
  return size && *size == length;
}

void DLCButton::logFailedCheck() const { log::info("not valid size    " + filePath); }

void DLCButton::logSizes(const std::string& stored, int64_t length) const {
  log::info("not valid size    " + stored + "       the other       " + std::to_string(length));
}

void DLCButton::logBundleLoad(const engine::BundleLoad& load) const {
  log::info(std::string("here ") + (load.done ? "True" : "False"));
  if (load.bundle) log::info("here2 " + load.bundle->name());
}

void DLCButton::forgetDownload() {
  if (!filePath.empty()) files::deleteFile(filePath);
  downloadedFlag().set(0);
}

void DLCButton::SetDownloadIamge() {
  buttonImage = object().get<engine::Image>();
  button = object().get<engine::Button>();
  if (!button) return;
  button->interactable = true;
  // Actions add up, and this method runs again when a download ends; without the clearing, one tap
  // could both download and load.
  button->removeAllActions();
  bool available = downloadedFlag().get() == 1;
  if (buttonImage) buttonImage->sprite = available ? availableImage : downloadImage;
  engine::Ref<DLCButton> self(this);
  if (available)
    ButtonExtension::AddEventListener(*button, [self] {
      if (self) self->LoadDLCAsset();
    });
  else
    ButtonExtension::AddEventListener(*button, [self] {
      if (self) self->Download();
    });
}

void DLCButton::showInternetPanel(bool on) {
  if (internetPanel) internetPanel->setActive(on);
}

void DLCButton::DisableInternetPanel() { showInternetPanel(false); }

void DLCButton::setLoading(bool on) {
  if (loading) loading->setActive(on);
  if (progressSlider) progressSlider->object().setActive(on);
}

void DLCButton::Download() {
  if (checkIsDownloading || checkIsFileDownloaded) return;  // a transfer runs already
  if (platform::network() != platform::Network::offline) {
    download();
    return;
  }
  showInternetPanel(true);
  // Looked up by its registered name, so the two spellings must stay equal. With no transfer
  // running, onFrame does not hide the panel, hence the delayed call.
  invoke("DisableInternetPanel", 2);
}

void DLCButton::download() {
  if (filePath.empty()) {
    log::error("the download address '" + dlcUrl + "' names no file to store the bundle in");
    return;
  }
  setLoading(true);
  // Set before the answer arrives, so a second tap in the meantime is turned away by Download.
  checkIsDownloading = true;
  transferFailed_ = false;
  sizeFromFile_ = false;
  head_ = engine::net::WebRequest::head(dlcUrl);  // answered in a later frame
}

// For a size request that led to no transfer: the button keeps its download action, so the player
// can tap again.
void DLCButton::stopWaiting() {
  checkIsDownloading = false;
  setLoading(false);
}

void DLCButton::headAnswered() {
  // Moving the request out leaves head_ empty, so onFrame handles the answer once.
  auto head = std::move(head_);
  if (!head->succeeded()) {
    log::error("no answer to the size request for '" + dlcUrl + "': " + head->error());
    return stopWaiting();
  }
  if (head->responseHeaders().lengthInvalid()) {
    log::error("the size request for '" + dlcUrl + "' was answered with a Content-Length that is not one number; "
               "nothing is stored or downloaded");
    return stopWaiting();
  }
  // Without this header, expected stays empty and the transfer starts without an expected size.
  std::optional<std::string> announced = head->responseHeader("Content-Length");
  std::optional<int64_t> expected = announced ? parseSize(*announced) : std::nullopt;
  if (checksSize()) {
    if (announced)
      keys::bundleSize(dlcUrl).set(*announced);
    else
      sizeFromFile_ = true;  // the completed file's length is kept instead
  }

  engine::Ref<DLCButton> self(this);
  engine::net::DownloadCallbacks callbacks;
  // A percent of 45 becomes 0.45 for the slider and 45 for the text; onFrame puts both on screen.
  callbacks.onProgress = [self](int percent) {
    if (!self) return;
    self->progressSliderValue = static_cast<float>(percent) / 100.0f;
    self->percenTage = percent;
  };
  // Only notes the outcome: releasing the transfer and changing the button wait for onFrame,
  // outside the transfer's own callback.
  callbacks.onComplete = [self](const engine::net::DownloadResult& result) {
    if (!self) return;
    if (result.ok) {
      self->checkIsFileDownloaded = true;
    } else {
      self->transferFailed_ = true;
      self->transferError_ = result.error;
    }
    self->checkIsDownloading = false;
  };
  // Callbacks are asked for on the main thread, since they write fields that onFrame reads without
  // a lock.
  transfer_ = engine::net::FileDownload::start(
      dlcUrl, filePath, std::move(callbacks),
      {.expectedSize = expected, .callbacks = engine::net::CallbackThread::main});
}

void DLCButton::changeImage() {
  if (downloadingImage && !downloadingImages.empty()) downloadingImage->sprite = downloadingImages.front();
}

// The answer is handled first, because it may end the wait; the outcome checks come last and act
// in the same frame. During a download without network, the figures stay as they were and the
// panel is shown; it is hidden once the network is back.
void DLCButton::onFrame() {
  if (head_ && head_->done) headAnswered();
  if (checkIsDownloading) {
    auto net = platform::network();
    if (net == platform::Network::offline) {
      if (internetPanel && !internetPanel->activeSelf()) showInternetPanel(true);
    } else {
      if (internetPanel && internetPanel->activeSelf()) showInternetPanel(false);
      if (progressSlider) progressSlider->SetValue(progressSliderValue);
      if (Percentage) Percentage->text = std::to_string(percenTage) + "%";
      changeImage();
    }
  } else if (assetbundleLoading && !assetbundleLoading->done && assetbundleLoading->progress < 1) {
    float p = assetbundleLoading->progress;
    if (LoadingText) LoadingText->text = "Loading...";
    if (progressSlider) progressSlider->SetValue(p);
    // Rounded to the nearest whole percent: 0.456 shows as 46%.
    if (Percentage) Percentage->text = std::to_string(static_cast<int>(std::nearbyint(p * 100.0f))) + "%";
    changeImage();
  }
  if (transferFailed_) transferFailed();
  // downloadedLoad_ guards against a second start, as checkIsFileDownloaded stays true until the
  // load has ended.
  if (checkIsFileDownloaded && !downloadedLoad_) downloadFinished();
  if (downloadedLoad_ && downloadedLoad_->done) downloadedBundleLoaded();
}

void DLCButton::transferFailed() {
  transferFailed_ = false;
  transfer_.reset();
  log::error("the download of '" + dlcUrl + "' failed: " + transferError_ + "; it is offered again");
  setLoading(false);
  SetDownloadIamge();
}

void DLCButton::downloadFinished() {
  transfer_.reset();
  // Set before the bundle has proved loadable; downloadedBundleLoaded takes it back through
  // forgetDownload if the load fails.
  downloadedFlag().set(1);
  if (sizeFromFile_) keys::bundleSize(dlcUrl).set(std::to_string(files::fileLength(filePath)));
  // Loaded in the background; the download's figure stays up meanwhile.
  downloadedLoad_ = engine::loadBundleAsync(filePath);
}

void DLCButton::downloadedBundleLoaded() {
  auto load = std::move(downloadedLoad_);
  std::shared_ptr<engine::ContentBundle> loaded = load->bundle;
  if (!loaded) {
    log::error("the downloaded bundle '" + filePath + "' does not load (" + load->error + "); it is offered again");
    forgetDownload();
    // Left true, it would make the next frame call downloadFinished for the file just deleted.
    checkIsFileDownloaded = false;
    setLoading(false);
    SetDownloadIamge();
    return;
  }
  classBundle() = loaded;
  StopDownload();
  // Tells LoadDLC that the bundle is already in classBundle, so the tap opens the scene without
  // loading it again.
  firstTime = true;
}

// Clears up after a finished download and binds the button anew; it does not cancel a transfer.
void DLCButton::StopDownload() {
  if (loading) loading->setActive(false);
  checkIsFileDownloaded = false;
  SetDownloadIamge();
}

void DLCButton::LoadDLCAsset() {
  if (assetbundleLoading && !assetbundleLoading->done) return;  // the bundle is loading already
  if (loading) loading->setActive(false);
  startRoutine(LoadDLC());
}

// Loads the bundle unless this button's own download already did, then opens the scene. A failed
// load drops the file and the flag and offers the download instead.
engine::Routine DLCButton::LoadDLC() {
  if (!firstTime) {
    log::info("First Time");
    if (LoadingText) LoadingText->text = "Loading...";
    if (loading) loading->setActive(true);
    setFilePath();
    unloadClassBundle();
    assetbundleLoading = engine::loadBundleAsync(filePath);
    auto load = assetbundleLoading;
    co_await load;
    logBundleLoad(*load);
    classBundle() = load->bundle;
    if (!load->bundle) {
      log::error("the bundle '" + filePath + "' does not load (" + load->error + "); it is offered again");
      forgetDownload();
      setLoading(false);
      SetDownloadIamge();
      co_return;
    }
  }
  if (LoadingText) LoadingText->setEnabled(false);
  LoadScene(nextSceneName);
}

void DLCButton::LoadScene(std::string sceneName) {
  if (platform::isMobile() && BannerAd::instance) BannerAd::instance->showBanner();
  engine::SceneManager::of(world()).loadScene(sceneName);
}

}  // namespace launch
