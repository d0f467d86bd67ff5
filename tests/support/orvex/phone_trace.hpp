#pragma once
// What an Orvex run sent as a phone does, read from the trace in order: the
// analytics texts as they stand, each interstitial advert as "interstitial N"
// and each preference-store flush as "flush". And the platform kind for the
// length of a test, with the analytics lines written into a temporary folder.

#include <string>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace orvex_test {

inline std::vector<std::string> phoneEvents(const engine::trace::Capture& trace) {
  std::vector<std::string> out;
  for (const auto& e : trace.events()) {
    const std::string event = e.value("event", "");
    if (event == "analytics")
      out.push_back(e.value("text", ""));
    else if (event == "ad" && e.value("call", "") == "showInterstitial")
      out.push_back("interstitial " + std::to_string(e.value("placement", -1)));
    else if (event == "prefs-flush")
      out.push_back("flush");
  }
  return out;
}

class PlatformKind {
 public:
  explicit PlatformKind(engine::platform::Kind kind) {
    engine::platform::setKind(kind);
    engine::analytics::setFile(dir_.path() / "analytics.jsonl");
  }
  ~PlatformKind() {
    engine::analytics::shutdown();
    engine::analytics::setFile(std::nullopt);
    engine::platform::setKind(engine::platform::Kind::desktop);
  }
  PlatformKind(const PlatformKind&) = delete;
  PlatformKind& operator=(const PlatformKind&) = delete;

 private:
  testing_support::TempDir dir_{"orvex-analytics"};
};

}  // namespace orvex_test
