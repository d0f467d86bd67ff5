#pragma once
// A UI image: a colour, or a picture tinted by it. With a fill method it shows
// only `fillAmount` (0..1) of itself, from the left (horizontal) or from the
// bottom (vertical), or from the other side when `fillFromEnd`. With a `border`
// it is drawn nine-sliced: the picture's corners keep their size (in reference
// pixels, so times the canvas scale), its edges stretch along their side and its
// middle both ways, so rounded panels have crisp corners at any size. With a
// `rotation` it is drawn turned about its rectangle's centre (taps still meet
// the unturned rectangle). `uvRect` shows only that window of the picture
// (fractions of it, v from the top; outside 0..1 the picture's edge pixels go on), turned
// about the window's centre by `uvRotation`: a map picture moved and turned
// under a fixed frame. A panel is
// an image used as a backdrop for a group of elements.

#include <vector>

#include "engine/render/asset_path.hpp"
#include "engine/render/painter.hpp"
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
  vec4 border{0};  // picture pixels: left, top, right, bottom; all 0 stretches the whole picture
  float rotation = 0;  // degrees clockwise on the screen, about the centre of the image's rectangle
  vec4 uvRect{0, 0, 1, 1};  // the part of the picture shown: x, y (its top left), width, height, in fractions of it
  float uvRotation = 0;     // degrees the window turns clockwise over the picture (the picture turns the other way)

  // The picture coordinates at the image's corners (top left, top right, bottom
  // right, bottom left) for a picture `pictureSize` pixels large.
  void cornerUvs(vec2 pictureSize, vec2 (&uvs)[4]) const;
  bool showsWholePicture() const { return uvRect == vec4(0, 0, 1, 1) && uvRotation == 0; }

  const Picture& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
  void SetFillAmount(float v) { fillAmount = v; }
  void AddFillAmount(float d) { fillAmount += d; }
};

// One piece of a nine-sliced image: where it goes and the part of the picture it shows.
struct ImagePiece {
  Rect rect;
  vec2 uvMin, uvMax;
};

// The pieces of `rect` (screen pixels) for a picture `pictureSize` pixels large
// with `border`, drawn at `scale` screen pixels per picture pixel. Borders wider
// or taller than the rect shrink in proportion; pieces of no area are left out.
std::vector<ImagePiece> nineSlice(const Rect& rect, vec2 pictureSize, vec4 border, float scale);
// The same into `pieces`, reusing its memory (a UI drawn every frame).
void nineSlice(const Rect& rect, vec2 pictureSize, vec4 border, float scale, std::vector<ImagePiece>& pieces);

class Panel : public Image {
 public:
  Panel() { color = {0.08f, 0.1f, 0.14f, 0.85f}; }
};

}  // namespace engine
