/*
 * Steps a text element through a fixed set of lines in one routine, which starts on the first
 * frame and has no end of its own.
 */
#include "game/launch/downloading_text.hpp"

#include "engine/data/registry.hpp"

namespace launch {

ENGINE_REGISTER(DownloadingText, engine::Behaviour, "DownloadingText") {
  type.field("Downloading", &DownloadingText::Downloading);
}

void DownloadingText::onCreate() { instance = this; }

void DownloadingText::onFirstFrame() { startRoutine(cycle()); }

engine::Routine DownloadingText::cycle() {
  static constexpr const char* kLines[] = {"Initilizing Assets...", "Downloading Game Assets...",
                                           "Getting Game Ready..."};
  for (;;) {
    for (const char* line : kLines) {
      // An unset text skips only the write, and the wait below still runs.
      if (Downloading) Downloading->text = line;
      co_await engine::seconds(6);
    }
  }
}

}  // namespace launch
