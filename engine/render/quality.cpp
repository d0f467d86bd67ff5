/*
 * Turns a quality level into render settings, converts levels to and from their stored names, and
 * steers the resolution scale by measured frame times. The steering sums frame times into a window
 * and decides only when it is full: one step at a time in normal running, or one direct jump after
 * startScene.
 */
#include "engine/render/quality.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"

namespace engine {

// Starts from the struct's defaults, which are the high level, so a case sets only what differs;
// medium thus keeps drawDistance 0.
QualitySettings settingsFor(Quality quality) {
  QualitySettings s;
  switch (quality) {
    case Quality::low:
      s.resolutionScale = 0.5f;
      s.shadowMapSize = 512;
      s.shadowDistanceScale = 0.5f;
      s.nearSegments = 12;
      s.farSegments = 8;
      s.lodDistance = 20;
      s.drawDistance = 400;
      break;
    case Quality::medium:
      s.resolutionScale = 0.75f;
      s.shadowMapSize = 1024;
      s.shadowDistanceScale = 0.75f;
      s.nearSegments = 20;
      s.farSegments = 10;
      s.lodDistance = 30;
      break;
    case Quality::high:
      break;
    case Quality::automatic:
      // The resolution follows the frame rate; the rest is the middle level's.
      s = settingsFor(Quality::medium);
      s.resolutionScale = DynamicResolution::kMax;
      break;
  }
  return s;
}

std::string_view qualityName(Quality quality) {
  switch (quality) {
    case Quality::low: return "low";
    case Quality::medium: return "medium";
    case Quality::high: return "high";
    case Quality::automatic: return "auto";
  }
  return "high";
}

// The match is exact, so "High" gives nullopt.
std::optional<Quality> parseQuality(std::string_view text) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high, Quality::automatic})
    if (text == qualityName(q)) return q;
  return std::nullopt;
}

Quality defaultQuality() { return platform::isMobile() ? Quality::automatic : Quality::high; }

Quality storedQuality() {
  return parseQuality(PreferenceStore::current().getText(kQualityKey)).value_or(defaultQuality());
}

void storeQuality(Quality quality) { PreferenceStore::current().setText(kQualityKey, qualityName(quality)); }

void DynamicResolution::reset(float scale) {
  scale_ = std::clamp(scale, kMin, kMax);
  sum_ = 0;
  count_ = 0;
  framesToSkip_ = 0;
  settling_ = false;
}

// scale_ is kept, so the new scene is first measured at the old scene's scale.
void DynamicResolution::startScene() {
  sum_ = 0;
  count_ = 0;
  framesToSkip_ = 1;
  settling_ = true;
}

float DynamicResolution::frame(double ms) {
  if (framesToSkip_ > 0) {
    --framesToSkip_;
    return scale_;
  }
  sum_ += ms;
  if (++count_ < (settling_ ? kSettleWindow : kWindow)) return scale_;
  const double average = sum_ / count_;
  sum_ = 0;
  count_ = 0;
  if (settling_) {
    settling_ = false;
    if (average > targetMs_ * 1.1 || average < targetMs_ * 0.75) {
      // With a 16.7 ms target, scale 1 and an average of 33.3 ms, this wants 0.707 and floors to
      // 0.7. The 1e-3 keeps a quotient such as 6.9999 from dropping to 6 steps.
      const double wanted = scale_ * std::sqrt(targetMs_ / average);
      scale_ = std::clamp(static_cast<float>(std::floor(wanted / kStep + 1e-3) * kStep), kMin, kMax);
    }
    return scale_;
  }
  // At 60 frames a second, averages above about 18.3 ms step down and those below 12.5 ms step up.
  if (average > targetMs_ * 1.1)
    scale_ = std::max(kMin, scale_ - kStep);
  else if (average < targetMs_ * 0.75)
    scale_ = std::min(kMax, scale_ + kStep);
  return scale_;
}

}  // namespace engine
