#pragma once
// A UI image: a colour, or a picture tinted by it. With a fill method it shows
// only `fillAmount` (0..1) of itself, from the left (horizontal) or from the
// bottom (vertical), or from the other side when `fillFromEnd`. A panel is an
// image used as a backdrop for a group of elements.

#include "engine/render/asset_path.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/unit_float.hpp"

namespace engine {

enum class FillMethod { none, horizontal, vertical };

class Image : public UiGraphic {
 public:
  Picture sprite;
  Picture overrideSprite;  // shown instead of `sprite` while set
  FillMethod fillMethod = FillMethod::none;
  bool fillFromEnd = false;
  UnitFloat fillAmount = 1;

  const Picture& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
  void SetFillAmount(float v) { fillAmount = v; }
  void AddFillAmount(float d) { fillAmount += d; }
};

class Panel : public Image {
 public:
  Panel() { color = {0.08f, 0.1f, 0.14f, 0.85f}; }
};

}  // namespace engine
