#pragma once
// The startup loader: makes sure the main content bundle is on the device
// (downloading it once into the bundle folder), loads it, shows the
// instruction lines one after another under a filling bar and opens the hub.
//
// A bundle file that is there but does not load (a damaged or foreign file, a
// transfer cut short without a length to tell) is removed and downloaded
// again after a wait that doubles each time (2 s, then 4 s); after the third
// such file the loader stops. A bundle whose hub scene does not load is
// damaged too: it is removed and downloaded once more, then the loader stops.
// The download goes to a temporary file that is moved into place only when
// whole, so a cut write never leaves a file a later launch would take for the
// bundle; its size is capped by the web settings (net::Settings::maxFileBytes).
// When the loader stops (an empty address, a failed transfer, bundles that keep
// failing) or waits for the player (consent declined), `retryButton` is shown;
// it is bound to LoadDLCButton in the scene, and a press starts afresh.

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace launch {

class AssetsLoadingScript : public engine::Behaviour {
 public:
  std::vector<std::string> Instructions;
  engine::Ref<engine::Text> ShowText;
  int i = 0;
  engine::Ref<engine::Image> FillBar;
  float incrementvalue = 0;
  bool downloaded = false;
  std::string dlcUrl;  // may begin with "{content-root}"
  engine::Ref<engine::SceneObject> downloadingPanel;
  engine::Ref<engine::Slider> progressSlider;
  std::string dlcPath;
  std::string filePath;
  engine::Ref<engine::SceneObject> retryButton;

  // The main content bundle, one for the whole process; it stays loaded after
  // the loader's scene is gone.
  static inline std::shared_ptr<engine::ContentBundle> bundle;
  // Files that did not load before the loader stops.
  static constexpr int kMaxFailedLoads = 3;

  void onFirstFrame() override;

  void LoadDLCButton();
  void Download();
  void StartDisclaimer();
  void StartLoading();
  void barset();
  void DisableInternetPanel();

 private:
  engine::Routine LoadDLC();
  engine::Routine StartDownLoad();
  engine::Routine Start_Disclaimer();
  engine::Routine waitforchange();
  void stopped();
  // The bundle file at filePath is damaged: removed, and counted.
  void discardFile(const std::string& why);
  void hubDidNotLoad();
  void show(const engine::Ref<engine::SceneObject>& object, bool on);
  void showSlider(bool on);

  int failedLoads_ = 0;
  bool refetchedForHub_ = false;
};

}  // namespace launch
