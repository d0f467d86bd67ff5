#pragma once
// The Orvex game's download button: DLCButton with its own flag, bundle and log lines.

#include "game/launch/dlc_button.hpp"

namespace launch {

class DLCButton1 : public DLCButton {
 public:
  static inline std::shared_ptr<engine::ContentBundle> bundle;

 protected:
  IntKey downloadedFlag() const override { return keys::Orvex; }
  std::shared_ptr<engine::ContentBundle>& classBundle() override { return bundle; }
  void logFailedCheck() const override;
  void logSizes(const std::string& stored, int64_t length) const override;
  void logBundleLoad(const engine::BundleLoad& load) const override;
};

}  // namespace launch
