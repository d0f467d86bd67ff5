/*
 * Computes the geometry for drawing images and registers the image types. nineSlice cuts a
 * rectangle into at most nine pieces, pairing screen edges with picture coordinates, while
 * cornerUvs turns the visible window of a picture for images drawn whole or in part. Neither
 * draws; both only return coordinates.
 */
#include "engine/ui/image.hpp"

#include <algorithm>

#include "engine/data/registry.hpp"

namespace engine {

std::vector<ImagePiece> nineSlice(const Rect& rect, vec2 pictureSize, vec4 border, float scale) {
  std::vector<ImagePiece> pieces;
  nineSlice(rect, pictureSize, border, scale, pieces);
  return pieces;
}

void nineSlice(const Rect& rect, vec2 pictureSize, vec4 border, float scale, std::vector<ImagePiece>& pieces) {
  pieces.clear();
  // The picture's size divides the borders below, so an empty picture yields no pieces.
  if (pictureSize.x <= 0 || pictureSize.y <= 0) return;
  const vec2 size = rect.size();
  // Screen widths of the left and right columns, top and bottom rows.
  vec2 lo = vec2(border.x, border.y) * scale, hi = vec2(border.z, border.w) * scale;
  for (int axis = 0; axis < 2; ++axis) {
    float sum = lo[axis] + hi[axis];
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, so opposite columns meet
    // without overlapping. A negative size counts as 0.
    if (sum > size[axis] && sum > 0) {
      float k = std::max(size[axis], 0.0f) / sum;
      lo[axis] *= k;
      hi[axis] *= k;
    }
  }
  const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.max.x - hi.x, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.max.y - hi.y, rect.max.y};
  // Taken from the unscaled border, so a shrunken corner still shows its whole part of the
  // picture: a left border of 20 in a width of 100 ends at 0.2.
  const float us[4] = {0, border.x / pictureSize.x, 1 - border.z / pictureSize.x, 1};
  const float vs[4] = {0, border.y / pictureSize.y, 1 - border.w / pictureSize.y, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect r{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
      // A zero border makes its column or row empty; with no border at all only the middle piece
      // remains.
      if (r.max.x - r.min.x <= 0 || r.max.y - r.min.y <= 0) continue;
      pieces.push_back({r, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}});
    }
}

void Image::cornerUvs(vec2 pictureSize, vec2 (&uvs)[4]) const {
  // Turned in picture pixels, so that a picture that is not square turns without shearing.
  const vec2 px = glm::max(pictureSize, vec2(1));
  const vec2 size(uvRect.z, uvRect.w), centre = vec2(uvRect.x, uvRect.y) + size * 0.5f;
  const ScreenTurn turn{uvRotation, vec2(0)};
  const vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // Each corner goes from fractions to pixels, is turned about the window's centre, and goes back
  // to fractions. Unturned, the default window gives 0 and 1 at its corners.
  for (int i = 0; i < 4; ++i) uvs[i] = centre + turn.apply(corners[i] * size * px) / px;
}

ENGINE_ENUM(FillMethod, {{"none", FillMethod::none}, {"horizontal", FillMethod::horizontal}, {"vertical", FillMethod::vertical}});

ENGINE_REGISTER(UiGraphic, Behaviour, "UiGraphic") {
  type.field("color", &UiGraphic::color)
      .field("raycastTarget", &UiGraphic::raycastTarget)
      .method("SetColor", &UiGraphic::SetColor);
}

ENGINE_REGISTER(Image, UiGraphic, "Image") {
  type.field("sprite", &Image::sprite)
      .field("overrideSprite", &Image::overrideSprite)
      .field("fillMethod", &Image::fillMethod)
      .field("fillFromEnd", &Image::fillFromEnd)
      .field("fillAmount", &Image::fillAmount)
      .field("border", &Image::border)
      .field("rotation", &Image::rotation)
      .field("uvRect", &Image::uvRect)
      .field("uvRotation", &Image::uvRotation)
      .method("SetFillAmount", &Image::SetFillAmount)
      .method("AddFillAmount", &Image::AddFillAmount);
}

// Adds no fields of its own; registering it with Image as base makes the type known under its own
// name.
ENGINE_REGISTER(Panel, Image, "Panel") {}

}  // namespace engine
