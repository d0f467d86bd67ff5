#include "engine/ui/image.hpp"

#include "engine/data/registry.hpp"

namespace engine {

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
      .method("SetFillAmount", &Image::SetFillAmount)
      .method("AddFillAmount", &Image::AddFillAmount);
}

ENGINE_REGISTER(Panel, Image, "Panel") {}

}  // namespace engine
