#pragma once
// A UI text in a TrueType font (DejaVu Sans unless `font` names a .ttf in
// content), `fontSize` canvas units a line, aligned in its rectangle and
// wrapped at spaces.

#include <string>

#include "engine/render/asset_path.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Text : public UiGraphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  AssetPath font;
  float fontSize = 24;
  TextAlign alignment = TextAlign::middleCenter;
  bool wrap = true;

  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
