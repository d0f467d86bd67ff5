#pragma once
// The status line under a download panel: three messages in turn, six seconds
// each, for as long as the panel is up.

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"

namespace launch {

class DownloadingText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Downloading;

  static inline engine::Ref<DownloadingText> instance;  // the most recently created

  void onCreate() override;
  void onFirstFrame() override;

 private:
  engine::Routine cycle();
};

}  // namespace launch
