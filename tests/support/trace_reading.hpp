#pragma once
// What a captured trace says the game sent out: the analytics texts and the
// interstitial adverts, in the order they were sent.

#include <string>
#include <vector>

#include "engine/core/trace.hpp"

namespace testing_support {

inline std::vector<std::string> analyticsTexts(const engine::trace::Capture& trace) {
  std::vector<std::string> texts;
  for (auto& e : trace.named("analytics")) texts.push_back(e.value("text", ""));
  return texts;
}

// The placement of every interstitial the game asked for.
inline std::vector<int> interstitialPlacements(const engine::trace::Capture& trace) {
  std::vector<int> placements;
  for (auto& e : trace.named("ad"))
    if (e.value("call", "") == "showInterstitial") placements.push_back(e.value("placement", -1));
  return placements;
}

}  // namespace testing_support
