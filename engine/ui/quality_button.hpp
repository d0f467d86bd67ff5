#pragma once
// A settings button for the graphics quality. Each tap moves the player's
// choice on (low, medium, high, auto, then low again), stores it under
// "GraphicsQuality" and applies it to the running renderer at once; `label`
// (else the first text under the button) shows "GRAPHICS: " and the level.
// The button's own Button component takes the taps.

#include <string>

#include "engine/core/component.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/text.hpp"

namespace engine {

class QualityButton : public Behaviour {
 public:
  Ref<Text> label;

  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;

  // The level after `quality` in the order a tap walks.
  static Quality next(Quality quality);
  static std::string caption(Quality quality);
  // The level shown: the renderer's when there is one, else the stored choice.
  Quality shown() const;
  void Cycle();

 private:
  Text* labelText() const;
  void refresh();
};

}  // namespace engine
