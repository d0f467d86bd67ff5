#pragma once
// The Vont game's download button, a reduced DLCButton: it downloads its
// bundle and remembers that it did ("Vont"), but keeps no size and loads no
// bundle: a tap on the available face opens `nextSceneName` straight away.
// At every visit the file's presence decides the face and the tap action.

#include "game/launch/dlc_button.hpp"

namespace launch {

class DLCButtonActionOnStartUp : public DLCButton {
 public:
  void onFirstFrame() override;
  void LoadDLCAsset() override;
  void LoadScene(std::string sceneName) override;

 protected:
  IntKey downloadedFlag() const override { return keys::Vont; }
  bool checksSize() const override { return false; }
  void showInternetPanel(bool on) override;
  void downloadFinished() override;
};

}  // namespace launch
