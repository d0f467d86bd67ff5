#pragma once
// The download button of a further game (this one: Kelda). It downloads the
// game's content bundle once into the bundle folder, checks on every hub visit
// that the stored file still has the size the server announced, and on a tap
// loads the bundle and opens the game's first scene.
//
// A transfer is only a download when it completed: the body goes to a
// temporary name and is moved into place once it is whole and of the
// announced size; a failed or cut transfer sets no flag, leaves no file and
// the button keeps offering the download. Taps while a transfer or a bundle
// load runs are ignored. A bundle file that does not load is removed and
// offered for download again.
//
// The transfer's callbacks are delivered on the main thread at the start of a
// frame and only write the progress and state fields below; the per-frame
// step reads them.
//
// Nothing here holds a frame: the size request ("HEAD") runs in the
// background and the transfer starts in the frame its answer arrives (the
// loading panel shows meanwhile; an answer that does not come within the web
// settings' headTimeoutMs ends the attempt); the bundle a finished download
// brings is loaded in the background too (the loading panel stays up with the
// download's figure), and the button turns to "available" in the frame that
// load ends. A size answer
// with differing Content-Length values stores nothing and starts no transfer.
//
// DLCButton1 (Orvex) and DLCButtonActionOnStartUp (Vont) differ only through
// the protected hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/net/file_download.hpp"
#include "engine/net/web_request.hpp"
#include "engine/render/asset_path.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/launch/catalogue.hpp"

namespace launch {

class DLCButton : public engine::Behaviour {
 public:
  bool isDropBox = false;
  engine::Ref<engine::Image> downloadingImage;
  std::vector<engine::Picture> downloadingImages;
  engine::Picture availableImage;
  engine::Picture downloadImage;
  std::string dlcUrl;  // may begin with "{content-root}"
  std::string nextSceneName;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::SceneObject> internetPanel;
  engine::Ref<engine::Text> Percentage;
  engine::Ref<engine::Text> LoadingText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> buttonImage;
  std::string dlcPath;
  std::string filePath;
  int percenTage = 0;
  float progressSliderValue = 0;
  bool checkIsDownloading = false;
  bool checkIsFileDownloaded = false;
  bool firstTime = false;
  std::shared_ptr<engine::BundleLoad> assetbundleLoading;

  // This game's bundle, one for the class, kept loaded while the game runs.
  static inline std::shared_ptr<engine::ContentBundle> bundle;

  void onFirstFrame() override;
  void onFrame() override;

  // Tap while not downloaded.
  void Download();
  // Tap while downloaded.
  virtual void LoadDLCAsset();
  virtual void LoadScene(std::string sceneName);
  bool isGameDownloaded();
  std::string getFilePath();
  void StopDownload();
  void DisableInternetPanel();

 protected:
  virtual IntKey downloadedFlag() const { return keys::Kelda; }
  virtual std::shared_ptr<engine::ContentBundle>& classBundle() { return bundle; }
  // Whether the announced size is kept and checked at each visit.
  virtual bool checksSize() const { return true; }
  virtual void logFailedCheck() const;
  virtual void logSizes(const std::string& stored, int64_t length) const;
  virtual void logBundleLoad(const engine::BundleLoad& load) const;
  virtual void showInternetPanel(bool on);
  // Per-frame step once a transfer has completed.
  virtual void downloadFinished();
  // The frame the bundle of a finished download has loaded (or failed to).
  void downloadedBundleLoaded();

  void unloadClassBundle();
  void setFilePath();
  bool checkFileSize();
  void SetDownloadIamge();
  void download();
  engine::Routine LoadDLC();
  void changeImage();
  void setLoading(bool on);
  // A stored file that fails: deleted, and the download offered again.
  void forgetDownload();

 private:
  void transferFailed();
  void headAnswered();
  void stopWaiting();

  std::shared_ptr<engine::net::WebRequest> head_;          // the size request while it runs
  std::shared_ptr<engine::BundleLoad> downloadedLoad_;    // the load after a finished download
  std::shared_ptr<engine::net::FileDownload> transfer_;
  bool transferFailed_ = false;
  std::string transferError_;
  bool sizeFromFile_ = false;  // the HEAD answer had no Content-Length
};

}  // namespace launch
